#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// The panel's lever: a flick of the finger up or down puts it up or down; every change is posted.
class ReactionGearButton : public engine::Sprite {
public:
    static constexpr float kFlickDistance = 80.0f;

    static ReactionGearButton* create();
    bool init() override;

    bool IsUp() const { return m_up; }
    // Puts the lever up or down as a flick would (keys, controllers, scripts).
    void SetUp(bool up);
    void SetGlowVisible(bool visible);
    engine::Sprite* GetGlow() const { return m_glow; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);

    bool m_up = true;
    engine::Vec2 m_touchPoint;
    engine::Sprite* m_glow = nullptr;
};
