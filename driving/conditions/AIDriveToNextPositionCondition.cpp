/*
 * Keeps the loco accelerating until any detector counts as occupied, then asks the driving scene
 * for the next step. Detector reports only set a flag, which UpdateCondition acts on, because the
 * base class already replays reports while the step is being entered. The step needs a driving
 * scene throughout, and OnExitCondition hides the notice, brings the speed controls back and stops
 * the loco.
 */
#include "driving/conditions/AIDriveToNextPositionCondition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "driving/conditions/ConditionLabels.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/NextGoalViewController.h"
#include "engine/render/Label.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

namespace {

constexpr int kAILocoType = 3;

} // namespace

AIDriveToNextPositionCondition* AIDriveToNextPositionCondition::create(engine::Node* scene,
                                                                       DrivingConditionHost* drivingScene) {
    return engine::createAutoreleased<AIDriveToNextPositionCondition>(scene, drivingScene);
}

AIDriveToNextPositionCondition::~AIDriveToNextPositionCondition() {
    if (m_label != nullptr) {
        m_label->release();
    }
}

void AIDriveToNextPositionCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    m_aiLoco = LocoDataProvider::Instance().GetLocoDataByID(kAILocoType);
    m_drivingScene->SetSpeedControlsVisibile(false);
    m_drivingScene->GetLocoDataProcessor()->StopLoco();
    m_drivingScene->GetNextGoalViewController()->setGoalImage(
        "", Localization::Instance()->Localize("loco_drives_to_start"));
    m_label = ConditionLabels::AddLocoDrivesToStart(m_scene);
    // Our own reference keeps the pointer valid even if the scene drops the label; OnExitCondition
    // or the destructor gives it back.
    m_label->retain();
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    if (last != nullptr && last->IsOccupied()) {
        m_reached = true;
    }
}

void AIDriveToNextPositionCondition::UpdateCondition(float dt) {
    m_drivingScene->GetLocoDataProcessor()->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f,
                                                               m_aiLoco, 1.0f, true, false);
    // The pop comes last because the scene may exit and release this step in answer to it.
    if (m_reached) {
        m_drivingScene->PopFromConditionQueue();
    }
}

void AIDriveToNextPositionCondition::RailroadTriggerChanged(RailroadTriggerPosition, bool occupied) {
    if (occupied) {
        m_reached = true;
    }
}

void AIDriveToNextPositionCondition::OnExitCondition() {
    if (m_label != nullptr) {
        m_label->removeFromParent();
        m_label->release();
        // Cleared so that the destructor doesn't release the label a second time.
        m_label = nullptr;
    }
    m_drivingScene->GetNextGoalViewController()->setGoalImage("", "");
    m_drivingScene->SetSpeedControlsVisibile(true);
    m_drivingScene->GetLocoDataProcessor()->StopLoco();
}
