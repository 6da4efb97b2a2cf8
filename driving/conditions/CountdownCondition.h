/*
 * Declares the countdown step that runs before the speed controls become active.
 */
#pragma once

#include "driving/conditions/BaseCondition.h"

namespace engine {
class Label;
}

// 3, 2, 1 in big shrinking digits; then the child may drive.
class CountdownCondition : public BaseCondition {
public:
    static constexpr float kSeconds = 3.0f;

    static CountdownCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene);
    using BaseCondition::BaseCondition;

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;

    engine::Label* GetLabel() const { return m_label; }
    float GetRemaining() const { return m_remaining; }

private:
    // Retained from enter to exit, null otherwise.
    engine::Label* m_label = nullptr;
    // Seconds left; it ends below zero, which marks the countdown as finished.
    float m_remaining = kSeconds;
};
