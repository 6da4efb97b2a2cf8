/*
 * Builds a framed button with a picture inside and a caption above it in draw order, and refits
 * both when they change. Both factories end in InitContent, which differs only in how the picture
 * is scaled: by fixed margins or between the top and bottom paddings. The caption's font size and
 * fit area are kept as members, so that later colour or minimum size changes fit it by the same
 * measures.
 */
#include "menus/frame/MenuItemImageInImageFontSound.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

MenuItemImageInImageFontSound* MenuItemImageInImageFontSound::create(const std::string& text, float fontSize,
                                                                     const std::string& normalImage,
                                                                     const std::string& selectedImage,
                                                                     const std::string& frontImageFile,
                                                                     const Callback& callback, float textY) {
    auto* item = engine::createAutoreleased<MenuItemImageInImageFontSound>(
        SoundItemSupport::CreateSpriteOrEmpty(normalImage),
        SoundItemSupport::CreateSpriteOrEmpty(selectedImage), callback);
    if (item != nullptr) {
        item->setName(text.empty() ? normalImage : text);
        item->InitContent(text, fontSize, frontImageFile, textY, false);
    }
    return item;
}

MenuItemImageInImageFontSound*
MenuItemImageInImageFontSound::create(const std::string& text, float fontSize, const std::string& normalImage,
                                      const std::string& selectedImage, const std::string& frontImageFile,
                                      const Callback& callback, float textY, int paddingTop, int paddingRight,
                                      int paddingBottom, int paddingLeft) {
    auto* item = engine::createAutoreleased<MenuItemImageInImageFontSound>(
        SoundItemSupport::CreateSpriteOrEmpty(normalImage),
        SoundItemSupport::CreateSpriteOrEmpty(selectedImage), callback);
    if (item != nullptr) {
        item->setName(text.empty() ? normalImage : text);
        // The paddings have to be stored before InitContent, which already reads them when it fits
        // the picture.
        item->m_paddings[0] = paddingTop;
        item->m_paddings[1] = paddingRight;
        item->m_paddings[2] = paddingBottom;
        item->m_paddings[3] = paddingLeft;
        item->InitContent(text, fontSize, frontImageFile, textY, true);
    }
    return item;
}

MenuItemImageInImageFontSound::MenuItemImageInImageFontSound(engine::Node* normalImage,
                                                             engine::Node* selectedImage,
                                                             const Callback& callback)
    : PostponedSoundItem<engine::MenuItemSprite>(normalImage, selectedImage, nullptr, callback) {}

void MenuItemImageInImageFontSound::InitContent(const std::string& text, float fontSize,
                                                const std::string& frontImageFile, float textY,
                                                bool byPadding) {
    m_fontSize = fontSize;
    // Without a file name there is no picture node yet; setImage creates it when it is first
    // needed.
    if (!frontImageFile.empty()) {
        m_frontImage = engine::Sprite::create(frontImageFile);
        if (m_frontImage != nullptr) {
            addChild(m_frontImage, 1);
            FitFrontImage(byPadding);
        }
    }
    const engine::Size size = getContentSize();
    m_label = SoundItemSupport::CreateCaption(text, fontSize);
    m_fitArea = engine::Size(size.width - 25.0f, size.height);
    SoundItemSupport::FitLabel(m_label, fontSize, m_fitArea);
    // textY counts from the item's bottom edge, not from its centre as in MenuItemImageFontSound.
    m_label->setPosition(size.width / 2.0f, textY);
    m_label->setTextColor(engine::Color4B::BLACK);
    addChild(m_label, 10);
}

void MenuItemImageInImageFontSound::PaintCaption(const engine::Color4B& colour) {
    SoundItemSupport::PaintCaption(m_label, colour, m_fontSize, m_fitArea, m_smallestFontSize);
}

void MenuItemImageInImageFontSound::SetSmallestFontSize(float size) {
    m_smallestFontSize = size;
    SoundItemSupport::FitLabel(m_label, m_fontSize, m_fitArea, m_smallestFontSize);
}

void MenuItemImageInImageFontSound::setImage(const std::string& file, bool byPadding) {
    if (file.empty()) {
        return;
    }
    // A button created without a picture gets its node here, at the same depth that InitContent
    // uses, under the caption.
    if (m_frontImage == nullptr) {
        m_frontImage = engine::Sprite::create();
        addChild(m_frontImage, 1);
    }
    m_frontImage->setTexture(file);
    // An action still running for the previous picture, such as a tint, must not go on over the
    // new one.
    m_frontImage->stopAllActions();
    FitFrontImage(byPadding);
}

// Both fits use m_frontImage without a null check, so the picture has to exist before this or
// either of them is called.
void MenuItemImageInImageFontSound::FitFrontImage(bool byPadding) {
    if (byPadding) {
        SetPositionAndScaleOfFrontImageAccordingToPadding();
    } else {
        SetPositionAndScaleOfFrontImage();
    }
}

void MenuItemImageInImageFontSound::SetPositionAndScaleOfFrontImage() {
    const engine::Size item = getContentSize();
    const engine::Size front = m_frontImage->getContentSize();
    // A picture without a size would mean a division by zero below, so it keeps its position and
    // scale.
    if (front.width <= 0.0f || front.height <= 0.0f) {
        return;
    }
    m_frontImage->setPosition(item.width / 2.0f, item.height / 2.0f);
    const float f = m_frontImage->getScale();
    // The margins are scaled by the picture's present scale f. A new picture of 50 x 50 at scale 1
    // in a 100 x 100 item gets (100 - 60) / 50 = 0.8.
    float scale = front.width <= front.height ? (item.height - 60.0f * f) / front.height
                                              : (item.width - 30.0f * f) / front.width;
    // In an item wider than it is tall the height alone decides: 80 x 45 at scale 1 in 200 x 100
    // gets (100 - 10) / 45 = 2, replacing the 2.125 from the width.
    if (item.width > item.height) {
        scale = (item.height - 10.0f * f) / front.height;
    }
    m_frontImage->setScale(scale);
}

void MenuItemImageInImageFontSound::SetPositionAndScaleOfFrontImageAccordingToPadding() {
    const engine::Size item = getContentSize();
    const engine::Size front = m_frontImage->getContentSize();
    if (front.height <= 0.0f) {
        return;
    }
    // With an item height of 100, top padding 10 and bottom padding 30, a picture 120 tall is
    // scaled by 60 / 120 = 0.5. Anchored at its bottom edge, it reaches from 30 to 90.
    m_frontImage->setScale((item.height - m_paddings[0] - m_paddings[2]) / front.height);
    m_frontImage->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_frontImage->setPosition(item.width / 2.0f, static_cast<float>(m_paddings[2]));
}

void MenuItemImageInImageFontSound::selected() {
    PostponedSoundItem<engine::MenuItemSprite>::selected();
    PaintCaption(m_selectedColor);
}

void MenuItemImageInImageFontSound::unselected() {
    PostponedSoundItem<engine::MenuItemSprite>::unselected();
    PaintCaption(m_normalColor);
}

void MenuItemImageInImageFontSound::SetNormalColor(const engine::Color4B& colour) {
    m_normalColor = colour;
    // A pressed item keeps its pressed colour; the new one is picked up by unselected().
    if (!isSelected() && m_label != nullptr) {
        PaintCaption(colour);
    }
}
