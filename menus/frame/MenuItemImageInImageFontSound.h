#pragma once

#include "engine/ui/MenuItemSprite.h"
#include "menus/frame/PostponedSoundItem.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// A button with a picture inside its frame (a player's photo, a colour chip) and a caption, acting
// on the next frame.
class MenuItemImageInImageFontSound : public PostponedSoundItem<engine::MenuItemSprite> {
public:
    // Named after the caption, or after the normal image when the caption is empty.
    static MenuItemImageInImageFontSound* create(const std::string& text, float fontSize,
                                                 const std::string& normalImage,
                                                 const std::string& selectedImage,
                                                 const std::string& frontImageFile, const Callback& callback,
                                                 float textY);
    // The front picture is fitted between the top and bottom paddings instead.
    static MenuItemImageInImageFontSound*
    create(const std::string& text, float fontSize, const std::string& normalImage,
           const std::string& selectedImage, const std::string& frontImageFile, const Callback& callback,
           float textY, int paddingTop, int paddingRight, int paddingBottom, int paddingLeft);

    MenuItemImageInImageFontSound(engine::Node* normalImage, engine::Node* selectedImage,
                                  const Callback& callback);

    // Shows another front picture; an empty name changes nothing.
    void setImage(const std::string& file, bool byPadding);

    void selected() override;
    void unselected() override;
    // The caption's colour while the item is not pressed; repaints it at once.
    void SetNormalColor(const engine::Color4B& colour);
    // The caption is never fitted below this font size (1 by default); fits it again at once.
    void SetSmallestFontSize(float size);

    engine::Sprite* GetFrontImage() const { return m_frontImage; }
    engine::Label* GetLabel() const { return m_label; }

    void SetPositionAndScaleOfFrontImage();
    void SetPositionAndScaleOfFrontImageAccordingToPadding();

private:
    void InitContent(const std::string& text, float fontSize, const std::string& frontImageFile, float textY,
                     bool byPadding);
    void FitFrontImage(bool byPadding);
    void PaintCaption(const engine::Color4B& colour);

    float m_fontSize = 0.0f;
    float m_smallestFontSize = 1.0f;
    engine::Size m_fitArea;
    engine::Sprite* m_frontImage = nullptr;
    engine::Label* m_label = nullptr;
    engine::Color4B m_selectedColor = engine::Color4B::WHITE;
    engine::Color4B m_normalColor = engine::Color4B::BLACK;
    // Top, right, bottom, left; the fit uses top and bottom.
    int m_paddings[4] = {0, 0, 0, 0};
};
