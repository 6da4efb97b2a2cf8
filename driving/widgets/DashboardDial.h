#pragma once

#include "engine/render/Sprite.h"

#include <string>

// A round gauge of the cab's dashboard: a face with a needle that sweeps from the face's lowest
// mark (the range's minimum, down left) over the top to its highest (down right). The needle
// glides to each new value instead of jumping, as a real gauge's does.
class DashboardDial : public engine::Sprite {
public:
    static constexpr float kSweepDegrees = 120.0f;
    // How fast the needle closes on its value: about two thirds of the way in this time.
    static constexpr float kGlideSeconds = 0.1f;
    static constexpr const char* kNeedleImage = "dial_needle.png";

    static DashboardDial* create(const std::string& faceImage, float minimum, float maximum);
    DashboardDial(std::string faceImage, float minimum, float maximum);
    bool init() override;

    // The value to show, held inside the range.
    void SetValue(float value);
    // Moves the needle on by one frame.
    void Step(float dt);

    float GetValue() const { return m_value; }
    float GetShownValue() const { return m_shown; }
    engine::Sprite* GetNeedle() const { return m_needle; }
    // The needle's angle for a value, clockwise from straight up.
    float AngleFor(float value) const;

private:
    std::string m_faceImage;
    float m_minimum;
    float m_maximum;
    float m_value = 0.0f;
    float m_shown = 0.0f;
    engine::Sprite* m_needle = nullptr;
};
