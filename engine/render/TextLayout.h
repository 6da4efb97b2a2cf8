#pragma once

#include "engine/render/TextAlignment.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Text broken into lines and into runs per font: characters the main font lacks come from the
// fallback font. Lines break at "\n" and, with a wrap width, at spaces and between CJK characters,
// never before closing punctuation such as "。";
// a word wider than the line stays whole so fitting loops see it overflow. Sizes are in pixels and
// include the outline on every side.
class TextLayout {
public:
    using Rgba = std::array<std::uint8_t, 4>;

    TextLayout(const std::string& text, const std::string& fontPath, int pixelSize, int outline,
               float wrapWidth);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getLineCount() const { return static_cast<int>(m_lines.size()); }
    // The text of one line as laid out, empty past the last.
    std::string getLineText(int index) const;

    // RGBA pixels of getWidth() x getHeight(), lines aligned inside that width; false when there
    // is nothing to draw (empty text or no usable font).
    bool render(TextHAlignment alignment, const Rgba& colour, const Rgba& outlineColour,
                std::vector<std::uint8_t>& pixels) const;

private:
    struct Run {
        std::string text;
        int fontIndex;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };

    const std::string& fontPathFor(int fontIndex) const;
    Line measureLine(const std::string& text) const;
    void wrapParagraph(const std::string& paragraph, float wrapWidth);

    std::string m_fontPaths[2];
    int m_pixelSize;
    int m_outline;
    std::vector<Line> m_lines;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
