#pragma once

#include "menus/frame/MenuItemImageFontSound.h"

#include <string>

// A grey button that turns green while active (the light, the detector test buttons); it keeps its
// look when released and shows its active state again whenever it enters a scene.
class TriggerButton : public MenuItemImageFontSound {
public:
    static constexpr const char* kNormalImage = "btn_simple_grey.png";
    static constexpr const char* kActiveImage = "btn_simple_green.png";
    static constexpr float kFontSize = 15.0f;
    static constexpr float kIconCaptionSize = 20.0f;

    static TriggerButton* create(const std::string& text, const Callback& callback);
    // The same on pictures of the header buttons' shape, with an icon at the left: the caption
    // starts right of the icon, at the header buttons' size.
    static TriggerButton* createWithIcon(const std::string& text, const Callback& callback,
                                         const std::string& normalImage, const std::string& activeImage);

    TriggerButton(engine::Node* normalImage, engine::Node* selectedImage, const Callback& callback);

    void setActive(bool active);
    bool isActive() const { return m_active; }

    void selected() override;
    void unselected() override;
    void onEnter() override;

private:
    void ApplyLook();

    bool m_active = false;
};
