#pragma once

#include "engine/render/Sprite.h"

// A view that can dim the screen behind it. While it shows, the drive controls ignore touches.
class LightBoxBaseViewController : public engine::Sprite {
public:
    static constexpr const char* kLightBoxBackground = "lightbox_background.png";

    ~LightBoxBaseViewController() override;

    // Shows or hides the view, sets the input-block flag to match and drops the dimming.
    void setVisible(bool visible) override;

    // Dims the screen: a dark sprite behind this view in its parent, fading in over 1 s.
    void CreateLightBox();
    engine::Sprite* GetLightBox() const { return m_lightBox; }

protected:
    void RemoveLightBox();

private:
    engine::Sprite* m_lightBox = nullptr;
};
