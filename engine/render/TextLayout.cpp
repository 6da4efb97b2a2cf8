/*
 * Breaks UTF-8 text into measured lines and paints them into an RGBA buffer with SDL_ttf. The
 * constructor does all the measuring: it splits the text at line feeds, wraps each paragraph if a
 * width is given, cuts every line into runs by font and adds up the total size. Rendering walks
 * the same runs and advances by their stored widths, so what is drawn matches what was measured.
 * No font pointer is kept between steps; fonts are asked from the FontCache again by path, size
 * and outline. Without text or a usable font the size stays zero and rendering returns false.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontCache.h"
#include "engine/render/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// These are the spaces a line may break at and lose. The ideographic space U+3000 is not among
// them: it falls into the first range of breaksAnywhere and is laid out as a character.
bool isSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t';
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Closing punctuation of Chinese and Japanese text never starts a line: it stays with the
// character before it.
bool closesLine(char32_t c) {
    // Several of these also lie in the ranges of breaksAnywhere, so wrapParagraph has to ask this
    // function first. U+2019 also serves as an apostrophe; inside a Latin word it joins the token
    // just as a letter would.
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0x201D:
    case 0x2019:
    case 0x2026:
        return true;
    default:
        return false;
    }
}

// Straight-alpha "over" of an RGBA32 surface onto the pixel buffer at (left, top).
void compositeOver(SDL_Surface* rendered, std::vector<std::uint8_t>& pixels, int width, int height, int left,
                   int top) {
    // The conversion fixes the byte order to R, G, B, A, which the indexing below relies on. It
    // yields a separate surface that is freed here, while the rendered one stays with the caller.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (source == nullptr) {
        return;
    }
    SDL_LockSurface(source);
    for (int row = 0; row < source->h; ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) {
            continue;
        }
        // Rows are stepped by pitch, since SDL may pad them beyond four bytes per pixel.
        const auto* from =
            static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::size_t>(row) * source->pitch;
        for (int column = 0; column < source->w; ++column) {
            const int x = left + column;
            const std::uint8_t* s = from + static_cast<std::size_t>(column) * 4;
            // Skipping fully transparent pixels also keeps outA above zero for the division below.
            if (x < 0 || x >= width || s[3] == 0) {
                continue;
            }
            std::uint8_t* d = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const float sa = s[3] / 255.0f;
            const float da = d[3] / 255.0f;
            // White at alpha 51 (0.2) over opaque black gives outA 1 and a channel value of 51.
            // Over an empty pixel it stays white at alpha 51, because the weighted colour is
            // divided by outA again.
            const float outA = sa + da * (1.0f - sa);
            for (int channel = 0; channel < 3; ++channel) {
                const float value = (s[channel] * sa + d[channel] * da * (1.0f - sa)) / outA;
                d[channel] = static_cast<std::uint8_t>(std::min(255L, std::lround(value)));
            }
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
}

} // namespace

TextLayout::TextLayout(const std::string& text, const std::string& fontPath, int pixelSize, int outline,
                       float wrapWidth)
    : m_pixelSize(std::max(1, pixelSize)), m_outline(std::max(0, outline)) {
    FontCache& fonts = FontCache::getInstance();
    m_fontPaths[0] = fontPath;
    m_fontPaths[1] = fonts.getFallbackFontPath();
    // When the requested font cannot be opened, the fallback takes both places, and only if that
    // fails too is the layout left empty.
    if (fonts.getFont(m_fontPaths[0], m_pixelSize) == nullptr) {
        m_fontPaths[0] = m_fontPaths[1];
    }
    if (text.empty() || fonts.getFont(m_fontPaths[0], m_pixelSize) == nullptr) {
        return;
    }
    std::size_t start = 0;
    // The comparison includes the end of the text so that a trailing line feed yields a last empty
    // line: "a\n" makes two lines, "a" makes one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string paragraph = text.substr(start, end - start);
        if (wrapWidth > 0.0f) {
            wrapParagraph(paragraph, wrapWidth);
        } else {
            m_lines.push_back(measureLine(paragraph));
        }
        start = end + 1;
    }
    for (const Line& line : m_lines) {
        m_width = std::max(m_width, line.width);
        m_height += line.height;
    }
    m_width += 2 * m_outline;
    m_height += 2 * m_outline;
}

const std::string& TextLayout::fontPathFor(int fontIndex) const {
    return m_fontPaths[fontIndex];
}

std::string TextLayout::getLineText(int index) const {
    std::string text;
    if (index >= 0 && index < getLineCount()) {
        for (const Run& run : m_lines[static_cast<std::size_t>(index)].runs) {
            text += run.text;
        }
    }
    return text;
}

TextLayout::Line TextLayout::measureLine(const std::string& text) const {
    FontCache& fonts = FontCache::getInstance();
    // The constructor has checked that this font opens before any line is measured, so it is used
    // without a check.
    TTF_Font* primary = fonts.getFont(m_fontPaths[0], m_pixelSize);
    // Opened only for text that needs it, so a label whose size changes every frame in a Latin
    // script never opens the large fallback font at each new size.
    TTF_Font* fallback = nullptr;
    bool fallbackOpened = false;
    Line line;
    for (std::size_t position = 0; position < text.size();) {
        std::size_t length = 0;
        const char32_t codePoint = Utf8::decode(text, position, length);
        // Spaces and control characters stay in the current run, whatever its font, so they do not
        // split it. If the main font lacks 中, "a 中 b" becomes the runs "a ", "中 " and "b".
        int fontIndex = line.runs.empty() ? 0 : line.runs.back().fontIndex;
        if (codePoint >= 0x20 && !isSpace(codePoint)) {
            const bool inPrimary = TTF_GlyphIsProvided32(primary, codePoint) != 0;
            if (!inPrimary && !fallbackOpened) {
                fallback = fonts.getFont(m_fontPaths[1], m_pixelSize);
                fallbackOpened = true;
            }
            const bool inFallback =
                !inPrimary && fallback != nullptr && TTF_GlyphIsProvided32(fallback, codePoint) != 0;
            // A character that neither font has stays with the main font.
            fontIndex = inFallback ? 1 : 0;
        }
        if (line.runs.empty() || line.runs.back().fontIndex != fontIndex) {
            line.runs.push_back(Run{std::string(), fontIndex, 0});
        }
        line.runs.back().text.append(text, position, length);
        position += length;
    }
    // Starting from the main font's metrics gives a line without runs its normal height, so blank
    // lines keep their space.
    line.ascent = TTF_FontAscent(primary);
    line.height = TTF_FontLineSkip(primary);
    for (Run& run : line.runs) {
        // Index 1 is assigned only after the fallback has been found to hold a glyph, so the
        // fallback is open here.
        TTF_Font* font = run.fontIndex == 0 ? primary : fallback;
        int height = 0;
        TTF_SizeUTF8(font, run.text.c_str(), &run.width, &height);
        line.width += run.width;
        // The largest ascent becomes the baseline that the line's runs share in render.
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        line.height = std::max(line.height, TTF_FontLineSkip(font));
    }
    return line;
}

void TextLayout::wrapParagraph(const std::string& paragraph, float wrapWidth) {
    std::string line;
    std::string pendingSpace;
    std::string token;
    // The constructor adds the outline to the width again: with a wrap width of 200 and outline 3,
    // the text itself gets 194.
    const float available = wrapWidth - 2.0f * m_outline;
    auto place = [&](const std::string& piece) {
        if (piece.empty()) {
            return;
        }
        const std::string candidate = line + pendingSpace + piece;
        // The whole candidate is measured again because joining pieces can change the width
        // through kerning and font runs. The first piece of a line is accepted unmeasured, which
        // is how a too wide word stays whole. When "ab" and "cd" do not fit together, the space
        // between them is dropped with the break.
        if (line.empty() || measureLine(candidate).width <= available) {
            line = candidate;
        } else {
            m_lines.push_back(measureLine(line));
            line = piece;
        }
        pendingSpace.clear();
    };
    // A character that breaks anywhere waits in the token, so that closing punctuation after it
    // joins it rather than beginning the next line.
    bool tokenBreaksAfter = false;
    for (std::size_t position = 0; position < paragraph.size();) {
        std::size_t length = 0;
        const char32_t codePoint = Utf8::decode(paragraph, position, length);
        const std::string character = paragraph.substr(position, length);
        position += length;
        if (isSpace(codePoint)) {
            place(token);
            token.clear();
            tokenBreaksAfter = false;
            // Spaces are held back until a further piece arrives, so those at the start or end of
            // a paragraph vanish, while several in a row between two words are kept if both stay
            // on one line.
            if (!line.empty()) {
                pendingSpace += character;
            }
        } else if (closesLine(codePoint)) {
            token += character;
        } else if (breaksAnywhere(codePoint)) {
            // In "ab中。文" this first places "ab" and lets 中 wait; 。 joins it, and 文 then places
            // "中。" as one piece.
            place(token);
            token = character;
            tokenBreaksAfter = true;
        } else {
            if (tokenBreaksAfter) {
                place(token);
                token.clear();
                tokenBreaksAfter = false;
            }
            token += character;
        }
    }
    place(token);
    // This runs for an empty paragraph too, which thereby adds one empty line.
    m_lines.push_back(measureLine(line));
}

bool TextLayout::render(TextHAlignment alignment, const Rgba& colour, const Rgba& outlineColour,
                        std::vector<std::uint8_t>& pixels) const {
    if (m_width <= 0 || m_height <= 0) {
        return false;
    }
    FontCache& fonts = FontCache::getInstance();
    pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    const SDL_Color fill{colour[0], colour[1], colour[2], colour[3]};
    const SDL_Color edge{outlineColour[0], outlineColour[1], outlineColour[2], outlineColour[3]};
    const int innerWidth = m_width - 2 * m_outline;
    bool drewAnything = false;
    int top = 0;
    for (const Line& line : m_lines) {
        int x = 0;
        if (alignment == TextHAlignment::CENTER) {
            // The inner width is that of the widest line, so the offset is not negative: a line of
            // 80 in 100 starts at 10.
            x = (innerWidth - line.width) / 2;
        } else if (alignment == TextHAlignment::RIGHT) {
            x = innerWidth - line.width;
        }
        for (const Run& run : line.runs) {
            TTF_Font* font = fonts.getFont(fontPathFor(run.fontIndex), m_pixelSize);
            // Runs of blanks only move the pen. Text made of nothing else therefore leaves a
            // transparent buffer and returns false.
            if (font == nullptr || run.text.find_first_not_of(" \t") == std::string::npos) {
                x += run.width;
                continue;
            }
            // Runs with a smaller ascent are lowered onto the shared baseline: ascent 20 in a line
            // with ascent 24 starts 4 pixels down.
            const int y = top + line.ascent - TTF_FontAscent(font);
            if (m_outline > 0) {
                // The outlined glyphs extend past the plain ones by the outline on each side, so
                // they go at (x, y) and the fill is shifted by the outline to sit in their middle.
                // The edge is painted first so that the fill covers its inner part.
                TTF_Font* outlined = fonts.getFont(fontPathFor(run.fontIndex), m_pixelSize, m_outline);
                if (SDL_Surface* surface =
                        outlined ? TTF_RenderUTF8_Blended(outlined, run.text.c_str(), edge) : nullptr) {
                    compositeOver(surface, pixels, m_width, m_height, x, y);
                    SDL_FreeSurface(surface);
                }
            }
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), fill)) {
                compositeOver(surface, pixels, m_width, m_height, x + m_outline, y + m_outline);
                SDL_FreeSurface(surface);
                drewAnything = true;
            }
            x += run.width;
        }
        top += line.height;
    }
    return drewAnything;
}

} // namespace engine
