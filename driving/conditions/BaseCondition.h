#pragma once

#include "engine/base/Ref.h"
#include "link/RailroadTriggerPosition.h"

namespace engine {
class Node;
}
class DrivingConditionHost;

// One step of a driving state. The scene enters it, updates it every frame, hands it every detector
// report, and exits and releases it when the step asks the scene to pop its queue.
class BaseCondition : public engine::Ref {
public:
    // scene: the layer the step shows its labels on; drivingScene: the driving scene running it, or
    // nullptr when another scene runs the step itself.
    BaseCondition(engine::Node* scene, DrivingConditionHost* drivingScene);
    bool init() { return true; }

    virtual void OnEnterCondition();
    virtual void UpdateCondition(float dt) {}
    virtual void OnExitCondition() {}
    virtual void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {}

    bool IsTriggerAOccupied() const { return IsTriggerOccupied(RailroadTriggerPositionA); }
    bool IsTriggerBOccupied() const { return IsTriggerOccupied(RailroadTriggerPositionB); }
    bool IsTriggerCOccupied() const { return IsTriggerOccupied(RailroadTriggerPositionC); }
    bool IsTriggerDOccupied() const { return IsTriggerOccupied(RailroadTriggerPositionD); }
    bool IsTriggerEOccupied() const { return IsTriggerOccupied(RailroadTriggerPositionE); }

protected:
    // Reports every detector's last known occupancy, A to E, as if it had just been reported.
    void RefreshTrigger();
    bool IsTriggerOccupied(RailroadTriggerPosition position) const;

    engine::Node* m_scene;
    DrivingConditionHost* m_drivingScene;
};
