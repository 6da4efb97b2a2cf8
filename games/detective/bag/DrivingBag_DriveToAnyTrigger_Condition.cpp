/*
 * Waits for the train to reach a station that counts and then gives it a limited time to stand
 * still. RailroadTriggerChanged starts the stop phase and UpdateCondition runs its countdown. A
 * stop in time stores the station in the scene and queues the code entry; a late one returns to
 * waiting.
 */
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"

#include "content/Localization.h"
#include "content/StateData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBag_DragBags_Condition.h"
#include "games/detective/bag/SolvedCodesViewController.h"
#include "link/LocoDataProcessor.h"

DrivingBag_DriveToAnyTrigger_Condition*
DrivingBag_DriveToAnyTrigger_Condition::create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                               DrivingBagScene* bagScene) {
    return engine::createAutoreleased<DrivingBag_DriveToAnyTrigger_Condition>(scene, drivingScene, bagScene);
}

void DrivingBag_DriveToAnyTrigger_Condition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    if (SolvedCodesViewController* solved = m_bagScene->GetSolvedCodesViewController()) {
        solved->setVisible(true);
    }
    m_drivingScene->ActivateSpeedControler(true);
    m_drivingScene->SetSpeedControlsVisibile(true);
    m_bagScene->GetDisplayTextImageViewController()->pushBackText(
        Localization::Instance()->Localize("bag_loading_bags"), nullptr);
}

void DrivingBag_DriveToAnyTrigger_Condition::RailroadTriggerChanged(RailroadTriggerPosition position,
                                                                    bool occupied) {
    // Ignores a trigger being released, the station last accepted by this condition and the one of
    // the previous loading. The second test also keeps repeated reports from restarting the
    // countdown. Another station reached during a stop phase does restart it.
    if (!occupied || position == m_lastPosition || position == m_bagScene->GetLastRailroadTriggerPosition()) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("detector_enter.mp3", false, 1.0f, 0.0f, 1.0f);
    m_timer = 0.0f;
    m_stopPhase = true;
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    m_lastPosition = position;
}

void DrivingBag_DriveToAnyTrigger_Condition::EndStopPhase() {
    m_stopPhase = false;
    m_timer = 0.0f;
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}

void DrivingBag_DriveToAnyTrigger_Condition::UpdateCondition(float dt) {
    if (!m_stopPhase) {
        return;
    }
    const StateData* state = m_drivingScene->GetConditionState();
    // Without a state or a positive precision the limit is 3.0, which also keeps the division
    // below from dividing by zero.
    const float allowed = state != nullptr && state->precision > 0.0f ? state->precision : 3.0f;
    m_timer += dt;
    // Share of the time left: with 3.0 allowed and 1.5 passed it is 0.5. Exactly 0 is still in
    // time.
    const float left = (allowed - m_timer) / allowed;
    m_drivingScene->GetPrecisionViewController()->setPercentage(left);
    if (left < 0.0f) {
        // Too late: this station no longer counts, another one must be reached.
        EndStopPhase();
        return;
    }
    // Still rolling, so the countdown goes on in the next update.
    if (m_drivingScene->GetLocoDataProcessor()->getKmh(false) > 0) {
        return;
    }
    EndStopPhase();
    engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
    // Kept in the scene because the next drive is a new condition object whose own m_lastPosition
    // starts at -1.
    m_bagScene->SetLastRailroadTriggerPosition(m_lastPosition);
    m_bagScene->QueueCondition(DrivingBag_DragBags_Condition::create(m_scene, m_drivingScene, m_bagScene));
    m_drivingScene->PopFromConditionQueue();
}

void DrivingBag_DriveToAnyTrigger_Condition::OnExitCondition() {
    // Covers an exit in the middle of a stop phase, when EndStopPhase has not hidden the display.
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}
