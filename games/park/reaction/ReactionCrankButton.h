#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// The panel's crank: the arm follows the finger round the centre, and every turn is posted as a
// signed angle in degrees (clockwise positive, as the arm's rotation).
class ReactionCrankButton : public engine::Sprite {
public:
    static ReactionCrankButton* create();
    bool init() override;

    // The signed angle from direction a to direction b, in degrees: negative when counter-clockwise.
    static float SignedAngle(const engine::Vec2& a, const engine::Vec2& b);
    // Turns the arm by the angle and posts it, as a finger would (keys, controllers, scripts).
    void Turn(float degrees);
    void SetGlowVisible(bool visible);
    engine::Sprite* GetArm() const { return m_arm; }
    engine::Sprite* GetGlow() const { return m_glow; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    engine::Vec2 DirectionTo(const engine::Vec2& worldPoint) const;

    engine::Sprite* m_arm = nullptr;
    engine::Sprite* m_glow = nullptr;
    engine::Vec2 m_lastDirection;
};
