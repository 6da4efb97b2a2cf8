#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/MenuItemSprite.h"

#include <string>

namespace engine {
class Label;
}

// An image button with one caption that clicks and acts at once; an activation limit guards
// against a second tap where acting twice would do harm.
class MenuItemImageFontSound : public engine::MenuItemSprite {
public:
    // fitText shrinks the caption into the item less (textX + padding width, padding height);
    // centred puts the caption's centre at textX + half the width, otherwise its left edge at textX.
    static MenuItemImageFontSound* create(const std::string& text, float fontSize,
                                          const std::string& normalImage, const std::string& selectedImage,
                                          const Callback& callback,
                                          const engine::Size& padding = engine::Size::ZERO,
                                          float textY = 0.0f, float textX = 0.0f, bool fitText = true,
                                          bool centred = true);

    MenuItemImageFontSound(engine::Node* normalImage, engine::Node* selectedImage, const Callback& callback);

    void activate() override;
    void selected() override;
    void unselected() override;
    void onEnter() override;

    // The item acts on its first tap only (until it enters the stage again).
    void ActivateOnce() { m_activationLimit = 1; }
    void UseSound(bool useSound) { m_useSound = useSound; }
    void SetTextColors(const engine::Color4B& normal, const engine::Color4B& selected);

    engine::Label* GetLabel() const { return m_label; }
    int GetActivationCount() const { return m_activationCount; }

protected:
    // Builds the caption; derived buttons call it from their own factories.
    void InitCaption(const std::string& text, float fontSize, const engine::Size& padding, float textY,
                     float textX, bool fitText, bool centred);
    void PaintCaption(const engine::Color4B& colour);

private:
    engine::Label* m_label = nullptr;
    // What the caption was fitted into (zero: not fitted), to fit it again when its edge comes or goes.
    float m_fitFontSize = 0.0f;
    engine::Size m_fitArea;
    engine::Color4B m_selectedTextColor = engine::Color4B::WHITE;
    engine::Color4B m_normalTextColor = engine::Color4B::BLACK;
    int m_activationCount = 0;
    int m_activationLimit = -1;
    bool m_useSound = true;
    std::string m_soundFile;
};
