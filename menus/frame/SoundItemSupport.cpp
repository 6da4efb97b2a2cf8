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

float FitLabel(engine::Label* label, float fontSize, const engine::Size& available) {
    float size = fontSize;
    label->setFontSize(size);
    while (size > 1.0f) {
        const engine::Size& text = label->getContentSize();
        if (text.width < available.width && text.height < available.height) {
            break;
        }
        size = size - 2.0f < 1.0f ? 1.0f : size - 2.0f;
        label->setFontSize(size);
    }
    return size;
}

void FitLabelWithEllipsis(engine::Label* label, float fontSize, float minSize, float maxWidth) {
    float size = fontSize;
    label->setFontSize(size);
    while (size - 2.0f >= minSize && label->getContentSize().width >= maxWidth) {
        size -= 2.0f;
        label->setFontSize(size);
    }
    std::string text = label->getString();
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

engine::Sprite* CreateSpriteOrEmpty(const std::string& file) {
    engine::Sprite* sprite = file.empty() ? nullptr : engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

} // namespace SoundItemSupport
