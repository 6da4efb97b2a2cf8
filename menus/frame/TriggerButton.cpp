/*
 * A menu button whose two pictures and caption colour show a lasting on or off state instead of
 * the press. The state changes only through setActive; the menu's own events pass to the base
 * class first, and ApplyLook then puts the look back to match the state.
 */
#include "menus/frame/TriggerButton.h"

#include "engine/render/Sprite.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/frame/SoundItemSupport.h"

TriggerButton* TriggerButton::create(const std::string& text, const Callback& callback) {
    auto* button = engine::createAutoreleased<TriggerButton>(
        SoundItemSupport::CreateSpriteOrEmpty(kNormalImage),
        SoundItemSupport::CreateSpriteOrEmpty(kActiveImage), callback);
    if (button != nullptr) {
        button->setName(text);
        button->InitCaption(text, kFontSize, engine::Size::ZERO, 0.0f, 0.0f, true, true);
    }
    return button;
}

TriggerButton* TriggerButton::createWithIcon(const std::string& text, const Callback& callback,
                                             const std::string& normalImage, const std::string& activeImage) {
    auto* button = engine::createAutoreleased<TriggerButton>(SoundItemSupport::CreateSpriteOrEmpty(normalImage),
                                                             SoundItemSupport::CreateSpriteOrEmpty(activeImage),
                                                             callback);
    if (button != nullptr) {
        button->setName(text);
        button->InitCaption(text, kIconCaptionSize, engine::Size(Menu_BaseScene::kIconButtonRightMargin, 0.0f),
                            0.0f, Menu_BaseScene::kIconButtonCaptionX, true, false);
    }
    return button;
}

TriggerButton::TriggerButton(engine::Node* normalImage, engine::Node* selectedImage, const Callback& callback)
    : MenuItemImageFontSound(normalImage, selectedImage, callback) {}

// Sets state and look without running the callback, so a tap changes the look only if the callback
// or the owner calls this.
void TriggerButton::setActive(bool active) {
    m_active = active;
    ApplyLook();
}

// Pressing shows nothing of its own: the look is the active state alone.
void TriggerButton::selected() {
    MenuItemImageFontSound::selected();
    ApplyLook();
}

void TriggerButton::unselected() {
    MenuItemImageFontSound::unselected();
    ApplyLook();
}

// Gives the button a look that matches its state even if setActive was never called before it is
// shown.
void TriggerButton::onEnter() {
    MenuItemImageFontSound::onEnter();
    ApplyLook();
}

void TriggerButton::ApplyLook() {
    // Exactly one picture is visible at a time. Both are used unchecked because the factories pass
    // an empty sprite in place of a picture that cannot be loaded.
    getNormalImage()->setVisible(!m_active);
    getSelectedImage()->setVisible(m_active);
    PaintCaption(m_active ? engine::Color4B::WHITE : engine::Color4B::BLACK);
}
