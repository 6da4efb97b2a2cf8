#pragma once

#include "driving/conditions/BaseCondition.h"

class DrivingBagScene;

// Drive to any station but the one where bags were loaded last and stop on it in time: the train
// loads bags there and the code pop-up follows.
class DrivingBag_DriveToAnyTrigger_Condition : public BaseCondition {
public:
    static DrivingBag_DriveToAnyTrigger_Condition*
    create(engine::Node* scene, DrivingConditionHost* drivingScene, DrivingBagScene* bagScene);
    DrivingBag_DriveToAnyTrigger_Condition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                           DrivingBagScene* bagScene)
        : BaseCondition(scene, drivingScene), m_bagScene(bagScene) {}

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;

    bool IsInStopPhase() const { return m_stopPhase; }
    RailroadTriggerPosition GetLastPosition() const { return m_lastPosition; }

private:
    void EndStopPhase();

    DrivingBagScene* m_bagScene;
    RailroadTriggerPosition m_lastPosition = static_cast<RailroadTriggerPosition>(-1);
    bool m_stopPhase = false;
    float m_timer = 0.0f;
};
