#pragma once

#include "engine/render/TextAlignment.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Texture;
class TextLayout;

// TrueType text. Measurement is synchronous: the content size is right after every change. The
// content size is the dimensions when set (a zero side follows the text), otherwise the text's own
// size. Any float font size works; text is rasterised at the nearest whole pixel size and scaled
// the rest of the way, so a size changed every frame stays smooth and cheap.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();
    ~Label() override;

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return m_text; }

    // The font file by search-path name; the system Roboto folder is the last resort.
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

    virtual void setTextColor(const Color4B& colour);
    const Color4B& getTextColor() const { return m_textColor; }
    // Width in design units around every glyph; 0 removes the outline.
    void enableOutline(const Color4B& colour, float width);
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    // Whether the letters get an edge of at least one pixel (a thinner outline rounds to none).
    bool hasOutline() const { return m_outlinePixels > 0; }

    // A box the text wraps into (width) and is aligned in; zero sides follow the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The laid-out text itself, wrapped to the dimensions' width when one is set.
    const Size& getTextSize() const { return m_textSize; }
    int getLineCount() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    void updateTexture();
    // The letters as one solid colour where they cover at least half a pixel, transparent elsewhere.
    void updateMask(const Color3B& colour);

    std::string m_text;
    std::string m_fontFile;
    std::string m_fontPath;
    float m_fontSize = 12.0f;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    float m_outlineWidth = 0.0f;
    int m_outlinePixels = 0;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;

    std::unique_ptr<TextLayout> m_layout;
    Size m_textSize;
    Texture* m_texture = nullptr;
    // Made only by readability checks; kept, so that a picture drawn in their pass outlives it.
    Texture* m_mask = nullptr;
    bool m_textureDirty = true;
    bool m_hasPixels = false;
};

} // namespace engine
