/*
 * Builds a button from two blank frames and two captions, and keeps both captions in one colour
 * that follows the pressed state. The factory settles the item's size before InitCaptions runs,
 * because the captions are fitted and placed from that size. Paint uses both labels without a
 * check, so InitCaptions has to come before any press or colour change.
 */
#include "menus/frame/MenuItemFontFontSound.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <cmath>

MenuItemFontFontSound* MenuItemFontFontSound::create(const std::string& text, float fontSize,
                                                     const std::string& text2, float fontSize2,
                                                     const Callback& callback, const engine::Size& size) {
    auto* item = engine::createAutoreleased<MenuItemFontFontSound>(
        SoundItemSupport::CreateSpriteOrEmpty(kNormalImage),
        SoundItemSupport::CreateSpriteOrEmpty(kSelectedImage), callback);
    if (item != nullptr) {
        item->setName(text);
        // A size with a zero or negative side is ignored, and the captions are then laid out in
        // the size the item already has.
        if (size.width > 0.0f && size.height > 0.0f) {
            item->setContentSize(size);
        }
        item->InitCaptions(text, fontSize, text2, fontSize2);
    }
    return item;
}

MenuItemFontFontSound::MenuItemFontFontSound(engine::Node* normalImage, engine::Node* selectedImage,
                                             const Callback& callback)
    : PostponedSoundItem<engine::MenuItemSprite>(normalImage, selectedImage, nullptr, callback) {}

void MenuItemFontFontSound::InitCaptions(const std::string& text, float fontSize, const std::string& text2,
                                         float fontSize2) {
    // With a size of 300 x 200 each caption is fitted into 265 x 200; text2 is centred at (150,
    // 100) and text at (150, 20).
    const engine::Size size = getContentSize();
    const engine::Size available(size.width - 35.0f, size.height);
    m_label2 = SoundItemSupport::CreateCaption(text2, fontSize2);
    SoundItemSupport::FitLabel(m_label2, fontSize2, available);
    m_label2->setPosition(size.width / 2.0f, std::trunc(size.height / 2.0f));
    addChild(m_label2);
    m_label = SoundItemSupport::CreateCaption(text, fontSize);
    SoundItemSupport::FitLabel(m_label, fontSize, available);
    m_label->setPosition(size.width / 2.0f, std::trunc(size.height / 2.0f - 80.0f));
    addChild(m_label);
    Paint(engine::Color4B::WHITE);
}

void MenuItemFontFontSound::selected() {
    PostponedSoundItem<engine::MenuItemSprite>::selected();
    Paint(m_selectedColor);
}

void MenuItemFontFontSound::unselected() {
    PostponedSoundItem<engine::MenuItemSprite>::unselected();
    Paint(m_normalColor);
}

void MenuItemFontFontSound::Paint(const engine::Color4B& colour) {
    m_label->setTextColor(colour);
    m_label2->setTextColor(colour);
}

void MenuItemFontFontSound::SetNormalColor(const engine::Color4B& colour) {
    m_normalColor = colour;
    // While the item is pressed the colour is only stored, and unselected() paints it on release.
    if (!isSelected()) {
        Paint(colour);
    }
}
