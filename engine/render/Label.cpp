/*
 * Lays text out at a whole pixel size, paints it into a texture when it is next drawn, and places
 * that texture in the label's box. Changes that affect measurement go through relayout(), which
 * updates the sizes at once and marks the texture dirty. Text colour and horizontal alignment only
 * mark it dirty, and vertical alignment only moves the finished texture. draw() repaints a dirty
 * texture before using it; in the mask pass it shows a hard-edged copy made from the same pixels.
 */
#include "engine/render/Label.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct PixelScale {
    int pixelSize;
    // Design units per rasterised pixel.
    float unitsPerPixel;
};

PixelScale pixelScaleFor(float fontSize) {
    const float factor = Director::getInstance()->getContentScaleFactor();
    const float wanted = std::max(fontSize, 0.01f) * factor;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(wanted)));
    return PixelScale{pixelSize, wanted / pixelSize / factor};
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = createAutoreleased<Label>();
    label->m_text = text;
    label->m_fontFile = fontFile;
    label->m_fontPath = FontCache::getInstance().resolveFontPath(fontFile);
    label->m_fontSize = fontSize;
    label->m_dimensions = dimensions;
    label->m_hAlignment = hAlignment;
    label->m_vAlignment = vAlignment;
    label->relayout();
    return label;
}

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
    if (m_mask != nullptr) {
        m_mask->release();
    }
}

void Label::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        relayout();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile != m_fontFile) {
        m_fontFile = fontFile;
        m_fontPath = FontCache::getInstance().resolveFontPath(fontFile);
        relayout();
    }
}

void Label::setFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        relayout();
    }
}

void Label::setTextColor(const Color4B& colour) {
    if (!(colour == m_textColor)) {
        m_textColor = colour;
        // The colour is painted into the pixels but does not affect measurement, so a repaint is
        // enough.
        m_textureDirty = true;
    }
}

void Label::enableOutline(const Color4B& colour, float width) {
    m_outlineColor = colour;
    m_outlineWidth = std::max(0.0f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions != m_dimensions) {
        m_dimensions = dimensions;
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        // Lines are aligned against each other inside the texture, so it has to be painted again.
        m_textureDirty = true;
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    // Read by draw() when it places the texture, so nothing becomes dirty.
    m_vAlignment = alignment;
}

int Label::getLineCount() const {
    return m_layout ? m_layout->getLineCount() : 0;
}

// TextLayout works in pixels and the label in design units, so the wrap width is converted on the
// way in and the measured size on the way out. At 0.5 units per pixel, a box 100 units wide wraps
// at 200 pixels.
void Label::relayout() {
    const PixelScale scale = pixelScaleFor(m_fontSize);
    const float pixelsPerUnit = 1.0f / scale.unitsPerPixel;
    // Whole pixels only: 0.2 units at 0.5 units per pixel is 0.4 pixels and rounds to no outline.
    m_outlinePixels = static_cast<int>(std::lround(m_outlineWidth * pixelsPerUnit));
    m_layout = std::make_unique<TextLayout>(m_text, m_fontPath, scale.pixelSize, m_outlinePixels,
                                            m_dimensions.width * pixelsPerUnit);
    m_textSize =
        Size(m_layout->getWidth() * scale.unitsPerPixel, m_layout->getHeight() * scale.unitsPerPixel);
    setContentSize(Size(m_dimensions.width > 0.0f ? m_dimensions.width : m_textSize.width,
                        m_dimensions.height > 0.0f ? m_dimensions.height : m_textSize.height));
    m_textureDirty = true;
}

void Label::updateTexture() {
    // Cleared even if nothing gets painted, so text without pixels is not rendered again on every
    // draw.
    m_textureDirty = false;
    std::vector<std::uint8_t> pixels;
    const TextLayout::Rgba fill{m_textColor.r, m_textColor.g, m_textColor.b, m_textColor.a};
    const TextLayout::Rgba edge{m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a};
    m_hasPixels = m_layout->render(m_hAlignment, fill, edge, pixels);
    // An earlier texture is kept for reuse; m_hasPixels stops draw() from showing its old content.
    if (!m_hasPixels) {
        return;
    }
    if (m_texture == nullptr) {
        m_texture = Texture::createWithPixels(std::move(pixels), m_layout->getWidth(), m_layout->getHeight());
        // The label's own reference, given back in the destructor.
        m_texture->retain();
    } else {
        m_texture->replacePixels(std::move(pixels), m_layout->getWidth(), m_layout->getHeight());
    }
}

// Needs an up-to-date m_texture, which draw() ensures by calling updateTexture() and checking
// m_hasPixels first.
void Label::updateMask(const Color3B& colour) {
    const std::vector<std::uint8_t>& letters = m_texture->getPixelData();
    std::uint8_t strongest = 0;
    for (std::size_t i = 3; i < letters.size(); i += 4) {
        strongest = std::max(strongest, letters[i]);
    }
    std::vector<std::uint8_t> mask(letters.size());
    for (std::size_t i = 0; i + 3 < letters.size(); i += 4) {
        mask[i] = colour.r;
        mask[i + 1] = colour.g;
        mask[i + 2] = colour.b;
        // The threshold is half the strongest alpha, not half of 255, so translucent text still
        // gives a full mask: with a strongest alpha of 200, 100 is kept and 99 is not. Without the
        // test for zero, a wholly transparent texture would turn solid.
        mask[i + 3] = strongest > 0 && letters[i + 3] * 2 >= strongest ? 255 : 0;
    }
    if (m_mask == nullptr) {
        m_mask = Texture::createWithPixels(std::move(mask), m_texture->getPixelWidth(),
                                           m_texture->getPixelHeight());
        m_mask->retain();
    } else {
        m_mask->replacePixels(std::move(mask), m_texture->getPixelWidth(), m_texture->getPixelHeight());
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (renderer.getTextPass() == TextPass::Hidden) {
        return;
    }
    if (m_textureDirty) {
        updateTexture();
    }
    if (!m_hasPixels) {
        return;
    }
    const Size& box = getContentSize();
    // Offset of the text from the box's lower left corner: text 60 wide in a box of 100 starts at
    // 20 when centred and at 40 when right-aligned. Text larger than the box gives a negative
    // offset and sticks out.
    float x = 0.0f;
    if (m_hAlignment == TextHAlignment::CENTER) {
        x = (box.width - m_textSize.width) * 0.5f;
    } else if (m_hAlignment == TextHAlignment::RIGHT) {
        x = box.width - m_textSize.width;
    }
    float y = 0.0f;
    if (m_vAlignment == TextVAlignment::TOP) {
        y = box.height - m_textSize.height;
    } else if (m_vAlignment == TextVAlignment::CENTER) {
        y = (box.height - m_textSize.height) * 0.5f;
    }
    const AffineTransform textToWorld = AffineTransform::translation(x, y).then(nodeToWorld);
    if (renderer.getTextPass() == TextPass::Masks) {
        if (getDisplayedOpacity() > 0) {
            // The renderer chooses the mask's colour, so the mask is rebuilt in each such pass. It
            // is drawn with white to keep that colour unchanged.
            updateMask(renderer.addTextMask(*this, m_textSize, textToWorld));
            renderer.drawTexture(m_mask, m_textSize, textToWorld, Color4B::WHITE);
        }
        return;
    }
    renderer.drawTexture(m_texture, m_textSize, textToWorld,
                         Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine
