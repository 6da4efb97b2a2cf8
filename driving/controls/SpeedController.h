#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// The speed lever: a vertical slot with a knob. Pushed above the middle it drives, around the middle
// it rolls out, below it brakes. It only records the child's hand; the driving scene reads it.
class SpeedController : public engine::Sprite {
public:
    static constexpr int kActionDrive = 1;
    static constexpr int kActionNeutral = 2;
    static constexpr int kActionBrake = 3;

    // nullptr when the slot's image cannot be loaded.
    static SpeedController* create();
    bool init() override;

    // While held until neutral the lever reads as neutral, wherever the hand holds it.
    int GetAction() const { return m_heldUntilNeutral ? kActionNeutral : m_action; }
    float GetValue() const { return m_heldUntilNeutral ? 0.0f : m_value; }
    engine::Sprite* GetKnob() const { return m_knob; }
    bool IsAnimating() const { return m_animating; }

    void SetNeutralState();
    // y in the slot's own units from its bottom edge: sets action, value, looks and the knob.
    void checkState(float y);
    // Puts the lever where it gives this value (-1 full brake, 0 neutral, 1 full drive), as a hand
    // would: keys, game controllers and scripts move it through this.
    void SetLeverValue(float value);
    // After the loco was stopped for it (the station went silent), the lever drives again only once
    // it has been back to neutral or below, so the loco never starts off by itself. Until then the
    // lever shows red and its slot blinks. A lever at neutral or braking is not held.
    void HoldUntilNeutral();
    bool IsHeldUntilNeutral() const { return m_heldUntilNeutral; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool containsTouch(const engine::Touch& touch) const;
    float slotYForTouch(const engine::Touch& touch) const;
    void applyLooks(int action);
    void glideKnob(float targetY, float secondsPerUnit);
    void glideKnobHome();
    void releaseHold();

    int m_action = kActionNeutral;
    float m_value = 0.0f;
    engine::Sprite* m_knob = nullptr;
    engine::Sprite* m_fadeBackground = nullptr;
    bool m_animating = false;
    int m_trackedTouch = -1;
    bool m_heldUntilNeutral = false;
};
