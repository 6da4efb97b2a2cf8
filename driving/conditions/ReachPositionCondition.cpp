/*
 * Waits for the detector report of one target, then gives the loco a limited time to come to a
 * stand. RailroadTriggerChanged arms the step and zeroes the clock; UpdateCondition advances that
 * clock only once armed and ends in either LostGame or PopFromConditionQueue.
 */
#include "driving/conditions/ReachPositionCondition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StateData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "link/LocoDataProcessor.h"

#include <utility>

ReachPositionCondition* ReachPositionCondition::create(engine::Node* scene,
                                                       DrivingConditionHost* drivingScene,
                                                       const RailroadTrigger& target) {
    return engine::createAutoreleased<ReachPositionCondition>(scene, drivingScene, target);
}

ReachPositionCondition::ReachPositionCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                               RailroadTrigger target)
    : BaseCondition(scene, drivingScene), m_target(std::move(target)) {}

// Asked anew on each update, so the limit follows the host's current state; 3 seconds apply when
// there is none.
float ReachPositionCondition::precision() const {
    const StateData* state = m_drivingScene->GetConditionState();
    return state != nullptr ? state->precision : 3.0f;
}

void ReachPositionCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    const StateData* state = m_drivingScene->GetConditionState();
    if (state != nullptr) {
        m_drivingScene->GetNextGoalViewController()->SetGoalImage(state->targets, &m_target,
                                                                  m_drivingScene->GetConditionStory());
    }
}

void ReachPositionCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    if (position != m_target.position || !occupied) {
        return;
    }
    // A repeated report from the detector the loco already stands on is no arrival.
    const DetectorData* previous = GOD::Instance()->GetLastDetectorData();
    // This relies on GOD still holding the detector from before this report: were the new one
    // stored first, an arrival would look like a repeat.
    if (previous != nullptr && previous->GetPosition() == m_target.position) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("detector_enter.mp3", false, 1.0f, 0.0f, 1.0f);
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    m_stopTime = 0.0f;
    m_reached = true;
}

void ReachPositionCondition::UpdateCondition(float dt) {
    const float allowed = precision();
    // Shows the share of time left: with a limit of 3 seconds and 0.75 used, 1 - 0.25 gives 0.75.
    // Until arrival the clock stands at 0 and the display stays full.
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTime / allowed);
    if (!m_reached) {
        return;
    }
    m_stopTime += dt;
    // The limit is tested before the speed, so a loco that stops in the very frame that oversteps
    // it still loses. The return keeps a lost step from also being popped as a success.
    if (m_stopTime > allowed) {
        engine::AudioEngine::getInstance().playEffect("detector_negativ.mp3", false, 1.0f, 0.0f, 1.0f);
        m_drivingScene->LostGame(Localization::Instance()->Localize("lost_due_to_precision"));
        return;
    }
    // A speed below 1 km/h counts as standing.
    if (m_drivingScene->GetLocoDataProcessor()->getKmh(false) < 1) {
        engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
        m_drivingScene->AddTotalStoppingTime(m_stopTime);
        m_drivingScene->PopFromConditionQueue();
    }
}

void ReachPositionCondition::OnExitCondition() {
    m_drivingScene->GetNextGoalViewController()->setGoalImage("", "");
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}
