/*
 * Turns detector reports into station visits. An occupied report starts a stop phase for that
 * position, and each update then counts time until the loco stands still or the limit passes. Only
 * a stop within the limit reaches the station opener.
 */
#include "games/detective/deduction/DrivingCluedoCondition.h"

#include "content/StateData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/detective/deduction/CluedoStationOpener.h"
#include "link/LocoDataProcessor.h"

DrivingCluedoCondition* DrivingCluedoCondition::create(engine::Node* scene,
                                                       DrivingConditionHost* drivingScene,
                                                       CluedoStationOpener* stations) {
    return engine::createAutoreleased<DrivingCluedoCondition>(scene, drivingScene, stations);
}

float DrivingCluedoCondition::precision() const {
    const StateData* state = m_drivingScene->GetConditionState();
    // A missing state or a precision of zero or less falls back to 3 seconds, which also keeps the
    // division in UpdateCondition valid.
    return state != nullptr && state->precision > 0.0f ? state->precision : 3.0f;
}

void DrivingCluedoCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    // A station passed without a stop changes only m_candidate, so the last opened one stays
    // blocked until a different one opens. A new position during a stop phase replaces the
    // candidate and restarts the timer.
    if (!occupied || position == m_lastVisited || position == m_candidate || m_stations->IsStationVisible()) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("detector_enter.mp3", false, 1.0f, 0.0f, 1.0f);
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    m_stopTimer = 0.0f;
    m_stopPhase = true;
    m_candidate = position;
}

void DrivingCluedoCondition::UpdateCondition(float dt) {
    const float allowed = precision();
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTimer / allowed);
    if (!m_stopPhase) {
        return;
    }
    m_stopTimer += dt;
    // Tested before the speed, so a stop in the very update that exceeds the limit no longer
    // counts.
    if (m_stopTimer > allowed) {
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        // Too late: the station opens only after an arrival at another one.
        m_stopPhase = false;
        return;
    }
    if (m_drivingScene->GetLocoDataProcessor()->getKmh(true) <= 0) {
        m_stopPhase = false;
        engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        m_lastVisited = m_candidate;
        m_stations->OpenStation(m_lastVisited);
    }
}

void DrivingCluedoCondition::OnExitCondition() {
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}
