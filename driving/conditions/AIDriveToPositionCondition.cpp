/*
 * Drives the loco until one given detector reports it, choosing the direction from the reports on
 * the way. With a driving scene it steers that scene's processor, shows a notice and pops itself
 * from the queue; without one it uses a processor of its own and leaves the ending to its owner.
 * Reports and the last known detector only change the flag and the direction, and UpdateCondition
 * sends both on as commands. OnEnterCondition has to run before the first update, since it creates
 * the processor used without a scene.
 */
#include "driving/conditions/AIDriveToPositionCondition.h"

#include "app/state/GOD.h"
#include "content/ActionPoint.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/conditions/ConditionLabels.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/NextGoalViewController.h"
#include "engine/render/Label.h"
#include "engine/services/NotificationCenter.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include <utility>

namespace {

const char* const kBackground = "NOTIFICATION_APPLICATION_WILL_ENTER_BACKGROUND";
constexpr int kAILocoType = 3;

} // namespace

AIDriveToPositionCondition* AIDriveToPositionCondition::create(engine::Node* scene,
                                                               DrivingConditionHost* drivingScene,
                                                               const RailroadTrigger& target) {
    return engine::createAutoreleased<AIDriveToPositionCondition>(scene, drivingScene, target);
}

AIDriveToPositionCondition::AIDriveToPositionCondition(engine::Node* scene,
                                                       DrivingConditionHost* drivingScene,
                                                       RailroadTrigger target)
    : BaseCondition(scene, drivingScene), m_target(std::move(target)) {}

AIDriveToPositionCondition::~AIDriveToPositionCondition() {
    // The observer's callback captures this, so it must be gone before the object is, even if the
    // step was never exited.
    engine::NotificationCenter::getInstance().removeObserver(this, kBackground);
    if (m_label != nullptr) {
        m_label->release();
    }
}

// Null without a driving scene until OnEnterCondition has made the own processor.
LocoDataProcessor* AIDriveToPositionCondition::processor() const {
    return m_drivingScene != nullptr ? m_drivingScene->GetLocoDataProcessor() : m_processor.get();
}

void AIDriveToPositionCondition::OnEnterCondition() {
    // Replays the detector reports, which may already change m_reached and m_direction. The check
    // of the last detector further down comes later, so its direction wins. Without a driving
    // scene each replayed report says free, and only that check can find the target reached on
    // entering.
    BaseCondition::OnEnterCondition();
    m_aiLoco = LocoDataProvider::Instance().GetLocoDataByID(kAILocoType);
    engine::NotificationCenter::getInstance().addObserver(
        this, kBackground, [this](engine::Ref*) { ApplicationWillEnterBackground(); });
    if (m_drivingScene != nullptr) {
        m_drivingScene->SetSpeedControlsVisibile(false);
        m_drivingScene->GetLocoDataProcessor()->StopLoco();
        const StoryData* story = m_drivingScene->GetConditionStory();
        const ActionPoint* point = story != nullptr ? story->GetActionPoint(m_target.position) : nullptr;
        m_drivingScene->GetNextGoalViewController()->setGoalImage(
            point != nullptr ? point->buttonImage : std::string(),
            Localization::Instance()->Localize("loco_drives_to_start"));
        m_label = ConditionLabels::AddLocoDrivesToStart(m_scene);
        m_label->retain();
    }
    // An empty LocoData stands in when the lookup found no loco, so the processor can be built
    // either way.
    m_processor = std::make_unique<LocoDataProcessor>(m_aiLoco != nullptr ? *m_aiLoco : LocoData());
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    if (last != nullptr && last->GetPosition() == m_target.position) {
        if (last->IsOccupied()) {
            m_reached = true;
        } else {
            // The loco has just left the start detector: back onto it.
            m_direction = !GOD::Instance()->direction;
        }
    }
}

void AIDriveToPositionCondition::UpdateCondition(float dt) {
    processor()->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, m_aiLoco, 1.0f, m_direction,
                                    false);
    // Reaching the target doesn't stop the commands by itself: without a scene, each further call
    // accelerates again until the owner exits the step.
    if (m_drivingScene != nullptr && m_reached) {
        m_drivingScene->PopFromConditionQueue();
    }
}

// True for stories of package 0 or 1 with an id of 3 or more, when the target is C or beyond. The
// last test relies on the positions being numbered in order from A to E: a target D counts, a
// target B doesn't.
bool AIDriveToPositionCondition::routesOnTheLargeLayout() const {
    const StoryData* story = nullptr;
    if (m_drivingScene != nullptr) {
        story = m_drivingScene->GetConditionStory();
    } else if (GOD::Instance()->HasGameSetup()) {
        story = GOD::Instance()->GetGameSetup()->story;
    }
    return story != nullptr && (story->package == 0 || story->package == 1) && story->storyid >= 3 &&
           m_target.position >= RailroadTriggerPositionC;
}

void AIDriveToPositionCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    // Reaching the target takes an occupied report, while the turns below also follow a report
    // that a detector became free.
    if (position == m_target.position && occupied) {
        m_reached = true;
    }
    // E ends the line: any report from it turns the loco round.
    if (position == RailroadTriggerPositionE && m_direction) {
        m_direction = false;
    }
    if (routesOnTheLargeLayout()) {
        // B and C set opposite directions, so the later of the two reports decides: a loco sent
        // forward at B is turned back once C reports.
        if (position == RailroadTriggerPositionB) {
            m_direction = true;
        } else if (position == RailroadTriggerPositionC) {
            m_direction = false;
        }
    }
}

void AIDriveToPositionCondition::ApplicationWillEnterBackground() {
    // Acts on the own processor alone. The observer is added before that processor is made, hence
    // the second test.
    if (m_drivingScene == nullptr && m_processor) {
        m_processor->StopLoco();
    }
}

void AIDriveToPositionCondition::SetLabelVisible(bool visible) {
    if (m_label != nullptr) {
        m_label->setVisible(visible);
    }
}

void AIDriveToPositionCondition::OnExitCondition() {
    if (m_label != nullptr) {
        m_label->removeFromParent();
        m_label->release();
        m_label = nullptr;
    }
    if (m_drivingScene != nullptr) {
        m_drivingScene->GetNextGoalViewController()->setGoalImage("", "");
        m_drivingScene->SetSpeedControlsVisibile(true);
    }
    engine::NotificationCenter::getInstance().removeObserver(this, kBackground);
    // Stopping comes after the last accelerate command, so the loco doesn't run on. The processor
    // is null if the step was never entered and has no scene.
    if (LocoDataProcessor* loco = processor()) {
        loco->StopLoco();
    }
}
