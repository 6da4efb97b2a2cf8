/*
 * Declares a driving step that ends at the first occupied detector, whichever one it is.
 */
#pragma once

#include "driving/conditions/BaseCondition.h"

namespace engine {
class Label;
}
class LocoData;

// The computer drives the loco forward until any detector reports it.
class AIDriveToNextPositionCondition : public BaseCondition {
public:
    static AIDriveToNextPositionCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene);
    using BaseCondition::BaseCondition;
    ~AIDriveToNextPositionCondition() override;

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;

    bool IsReached() const { return m_reached; }
    engine::Label* GetLabel() const { return m_label; }

private:
    // Set but never cleared, so an instance serves a single run.
    bool m_reached = false;
    // Retained from enter to exit, null otherwise.
    engine::Label* m_label = nullptr;
    // Looked up on entering; not released by this class.
    LocoData* m_aiLoco = nullptr;
};
