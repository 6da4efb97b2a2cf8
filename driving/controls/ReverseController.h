#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// The direction switch: a flick up points the loco forward, a flick down backward.
class ReverseController : public engine::Sprite {
public:
    static ReverseController* create();
    bool init() override;

    bool GetDirection() const { return m_direction; }
    // Flips the switch as a flick would (keys, controllers, scripts): click and picture on a change.
    void SetDirection(bool forward);
    void setVisible(bool visible) override;
    bool IsShown() const { return m_shown; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    engine::Vec2 toParentSpace(const engine::Vec2& point) const;

    bool m_direction = true;
    bool m_shown = true;
    engine::Vec2 m_anchor;
};
