/*
 * Helpers that sound menu items use to play their click, build captions and fit them to a button.
 * Fitting works by trial: set a size or a shorter text, measure the label again, repeat. Colour,
 * edge and size depend on each other in that order, since the edge follows from the colour and
 * changes the size.
 */
#include "menus/frame/SoundItemSupport.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace SoundItemSupport {

void PlaySound(const std::string& file) {
    if (!file.empty()) {
        engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

float FitLabel(engine::Label* label, float fontSize, const engine::Size& available, float smallest) {
    float size = fontSize;
    label->setFontSize(size);
    while (size > smallest) {
        const engine::Size& text = label->getContentSize();
        if (text.width < available.width && text.height < available.height) {
            break;
        }
        // The last step is cut short to land on smallest: from 20 with smallest 15 the sizes are
        // 20, 18, 16, 15, and 15 is returned even if the text still does not fit.
        size = size - 2.0f < smallest ? smallest : size - 2.0f;
        label->setFontSize(size);
    }
    return size;
}

void FitLabelWithEllipsis(engine::Label* label, float fontSize, float minSize, float maxWidth) {
    float size = fontSize;
    label->setFontSize(size);
    // Stops before a step would pass minSize, so from 21 with minSize 16 it ends at 17, not 16.
    while (size - 2.0f >= minSize && label->getContentSize().width >= maxWidth) {
        size -= 2.0f;
        label->setFontSize(size);
    }
    std::string text = label->getString();
    // The text is kept without its ellipsis, so each round cuts a real character; when none is
    // left, the ellipsis stands alone.
    while (!text.empty() && label->getContentSize().width >= maxWidth) {
        // Whole characters only: step back over UTF-8 continuation bytes.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.erase(end);
        label->setString(text + "\u2026");
    }
}

engine::Label* CreateCaption(const std::string& text, float fontSize) {
    return engine::Label::createWithTTF(text, kCaptionFont, fontSize);
}

bool EdgeCaption(engine::Label* label) {
    constexpr float kEdgeWidth = 1.5f;
    const engine::Color4B& colour = label->getTextColor();
    // Rec. 601 weights are enough to tell light from dark.
    const bool light = colour.r * 299 + colour.g * 587 + colour.b * 114 > 128 * 1000;
    const bool edged = label->hasOutline();
    // Nothing to change for light with an edge or dark without one.
    if (light == edged) {
        return false;
    }
    label->enableOutline(kCaptionEdge, light ? kEdgeWidth : 0.0f);
    return true;
}

void PaintCaption(engine::Label* label, const engine::Color4B& colour, float fitFontSize,
                  const engine::Size& fitArea, float smallest) {
    label->setTextColor(colour);
    // EdgeCaption comes first in the condition because the edge must be updated even for a caption
    // that is not fitted.
    if (EdgeCaption(label) && fitFontSize > 0.0f) {
        FitLabel(label, fitFontSize, fitArea, smallest);
    }
}

engine::Sprite* CreateSpriteOrEmpty(const std::string& file) {
    engine::Sprite* sprite = file.empty() ? nullptr : engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

} // namespace SoundItemSupport
