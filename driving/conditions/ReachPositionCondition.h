#pragma once

#include "content/RailroadTrigger.h"
#include "driving/conditions/BaseCondition.h"

// Drive to the target action point and bring the loco to a stand on it within the state's
// "precision" seconds from the moment its detector reports the loco.
class ReachPositionCondition : public BaseCondition {
public:
    static ReachPositionCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                          const RailroadTrigger& target);
    ReachPositionCondition(engine::Node* scene, DrivingConditionHost* drivingScene, RailroadTrigger target);

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;

    const RailroadTrigger& GetTarget() const { return m_target; }
    bool IsReached() const { return m_reached; }
    float GetStopTime() const { return m_stopTime; }

private:
    float precision() const;

    RailroadTrigger m_target;
    bool m_reached = false;
    float m_stopTime = 0.0f;
};
