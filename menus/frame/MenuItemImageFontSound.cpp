/*
 * Builds an image button with a fitted caption, repaints the caption on press and release, and
 * runs the callback directly inside activate(), followed by the click sound. InitCaption records
 * the font size and area it fitted into, and PaintCaption hands them on with each colour change.
 * The activation count rises with each accepted tap and is compared with the limit before the
 * callback may run.
 */
#include "menus/frame/MenuItemImageFontSound.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <cmath>

MenuItemImageFontSound* MenuItemImageFontSound::create(const std::string& text, float fontSize,
                                                       const std::string& normalImage,
                                                       const std::string& selectedImage,
                                                       const Callback& callback, const engine::Size& padding,
                                                       float textY, float textX, bool fitText, bool centred) {
    auto* item = engine::createAutoreleased<MenuItemImageFontSound>(
        SoundItemSupport::CreateSpriteOrEmpty(normalImage),
        SoundItemSupport::CreateSpriteOrEmpty(selectedImage), callback);
    if (item != nullptr) {
        item->setName(text.empty() ? normalImage : text);
        item->InitCaption(text, fontSize, padding, textY, textX, fitText, centred);
    }
    return item;
}

MenuItemImageFontSound::MenuItemImageFontSound(engine::Node* normalImage, engine::Node* selectedImage,
                                               const Callback& callback)
    : engine::MenuItemSprite(normalImage, selectedImage, nullptr, callback),
      m_soundFile(SoundItemSupport::kClickSound) {}

void MenuItemImageFontSound::InitCaption(const std::string& text, float fontSize, const engine::Size& padding,
                                         float textY, float textX, bool fitText, bool centred) {
    // A second call replaces the caption instead of stacking another one on top.
    if (m_label != nullptr) {
        m_label->removeFromParent();
    }
    m_label = SoundItemSupport::CreateCaption(text, fontSize);
    const engine::Size size = getContentSize();
    m_fitFontSize = fitText ? fontSize : 0.0f;
    // For a 200 x 80 item with textX 10 and padding 40 x 20, the caption gets 150 x 60.
    m_fitArea = engine::Size(size.width - (textX + padding.width), size.height - padding.height);
    if (fitText) {
        SoundItemSupport::FitLabel(m_label, fontSize, m_fitArea);
    }
    const float y = std::trunc(textY + size.height / 2.0f);
    if (centred) {
        m_label->setPosition(textX + size.width / 2.0f, y);
    } else {
        m_label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        m_label->setPosition(textX, y);
    }
    addChild(m_label, 99999);
    PaintCaption(engine::Color4B::BLACK);
}

void MenuItemImageFontSound::activate() {
    // A limit of -1 means no limit. With a limit of 1 the first tap passes (0 < 1) and the second
    // is dropped (1 >= 1). The count goes up before the callback, so a nested activate() is
    // already held to the limit.
    if (m_activationLimit != -1 && m_activationCount >= m_activationLimit) {
        return;
    }
    ++m_activationCount;
    // The callback may rebuild the menu that holds this item.
    retain();
    // The sound settings are read after the callback, so the item must outlive it even if the
    // callback removes it from its menu.
    engine::MenuItemSprite::activate();
    if (m_useSound) {
        SoundItemSupport::PlaySound(m_soundFile);
    }
    release();
}

void MenuItemImageFontSound::selected() {
    engine::MenuItemSprite::selected();
    PaintCaption(m_selectedTextColor);
}

void MenuItemImageFontSound::unselected() {
    engine::MenuItemSprite::unselected();
    PaintCaption(m_normalTextColor);
}

void MenuItemImageFontSound::onEnter() {
    engine::MenuItemSprite::onEnter();
    // A limited button works again each time its screen is entered, for instance on coming back
    // from a pushed scene.
    m_activationCount = 0;
    PaintCaption(m_normalTextColor);
}

void MenuItemImageFontSound::SetTextColors(const engine::Color4B& normal, const engine::Color4B& selected) {
    m_normalTextColor = normal;
    m_selectedTextColor = selected;
    PaintCaption(isSelected() ? selected : normal);
}

void MenuItemImageFontSound::PaintCaption(const engine::Color4B& colour) {
    if (m_label != nullptr) {
        SoundItemSupport::PaintCaption(m_label, colour, m_fitFontSize, m_fitArea);
    }
}
