/*
 * Gives each driving step its starting picture of the track by replaying the detectors through the
 * virtual RailroadTriggerChanged, so a derived handler already runs during entry.
 */
#include "driving/conditions/BaseCondition.h"

#include "driving/conditions/DrivingConditionHost.h"

BaseCondition::BaseCondition(engine::Node* scene, DrivingConditionHost* drivingScene)
    : m_scene(scene), m_drivingScene(drivingScene) {}

void BaseCondition::OnEnterCondition() {
    RefreshTrigger();
}

void BaseCondition::RefreshTrigger() {
    for (int p = RailroadTriggerPositionA; p <= RailroadTriggerPositionE; ++p) {
        const auto position = static_cast<RailroadTriggerPosition>(p);
        RailroadTriggerChanged(position, IsTriggerOccupied(position));
    }
}

bool BaseCondition::IsTriggerOccupied(RailroadTriggerPosition position) const {
    // Without a driving scene each detector counts as free.
    return m_drivingScene != nullptr && m_drivingScene->IsTriggerOccupied(position);
}
