#pragma once

#include "engine/scene/Node.h"

#include <functional>

class ReverseController;
class SpeedController;

// Desktop driving: keys and game-controller buttons move the on-screen lever in notches and flick
// the on-screen switch, so the child sees what the keys do. Touch stays the first way to drive.
//   Up, W, pad up: one notch towards drive; Down, S, pad down: one notch towards brake;
//   Space, pad B: neutral; R, pad X: flick the direction switch; L, pad Y: the light.
class DriveKeyControl : public engine::Node {
public:
    static constexpr float kNotch = 0.25f;

    static DriveKeyControl* create(SpeedController* lever, ReverseController* directionSwitch);
    DriveKeyControl(SpeedController* lever, ReverseController* directionSwitch)
        : m_lever(lever), m_switch(directionSwitch) {}
    bool init() override;

    // What the light key does; nothing while unset (only free driving has a light button).
    void SetLightAction(std::function<void()> action) { m_lightAction = std::move(action); }
    void KeyPressed(int keyCode);

private:
    void MoveLever(int notches);

    SpeedController* m_lever;
    ReverseController* m_switch;
    std::function<void()> m_lightAction;
};
