#pragma once

#include "content/RailroadTrigger.h"
#include "driving/conditions/BaseCondition.h"

#include <memory>

namespace engine {
class Label;
}
class LocoData;
class LocoDataProcessor;

// The computer drives the loco to the state's start position before the child takes over. It also
// runs outside a driving scene: there its owner feeds it and reads IsReached() itself.
class AIDriveToPositionCondition : public BaseCondition {
public:
    static AIDriveToPositionCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                              const RailroadTrigger& target);
    AIDriveToPositionCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                               RailroadTrigger target);
    ~AIDriveToPositionCondition() override;

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;
    void ApplicationWillEnterBackground();

    // The notice stays away while the red lost-loco text shows.
    void SetLabelVisible(bool visible);
    engine::Label* GetLabel() const { return m_label; }
    bool IsReached() const { return m_reached; }
    bool GetDirection() const { return m_direction; }
    const RailroadTrigger& GetTarget() const { return m_target; }

private:
    LocoDataProcessor* processor() const;
    bool routesOnTheLargeLayout() const;

    RailroadTrigger m_target;
    bool m_reached = false;
    bool m_direction = true;
    engine::Label* m_label = nullptr;
    std::unique_ptr<LocoDataProcessor> m_processor;
    LocoData* m_aiLoco = nullptr;
};
