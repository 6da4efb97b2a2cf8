/*
 * Runs a chase in legs: drive to a randomly drawn city before the thief's time is up, stop there
 * within a short window, then solve a maze in the time won as a lead.
 * ChooseNextRandomTriggerToReach starts a leg, RailroadTriggerChanged opens the stopping window
 * and UpdateCondition advances all clocks. StopSucceeded and Caught queue a text with this
 * condition as its callback, and CustomCallbackCall goes on from there to the maze or the loss.
 * Setting m_legClock or m_mazeTimeLeft to -1 switches that clock off.
 */
#include "games/detective/labyrinth/DrivingLabyrinthCondition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"
#include "games/detective/labyrinth/LabyrinthViewController.h"
#include "link/DetectorData.h"
#include "link/LocoDataProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

DrivingLabyrinthCondition* DrivingLabyrinthCondition::create(engine::Node* scene,
                                                             DrivingConditionHost* drivingScene,
                                                             DrivingLabyrinthScene* labyrinthScene) {
    return engine::createAutoreleased<DrivingLabyrinthCondition>(scene, drivingScene, labyrinthScene);
}

std::string DrivingLabyrinthCondition::CityImage(RailroadTriggerPosition target) {
    switch (target) {
    case RailroadTriggerPositionA:
        return "Detektiv-BG Stadt Koeln.png";
    case RailroadTriggerPositionB:
        return "Detektiv-BG Stadt Berlin.png";
    case RailroadTriggerPositionC:
        return "Detektiv-BG Stadt Muenchen.png";
    // Other positions have no city picture and give an empty name.
    default:
        return {};
    }
}

float DrivingLabyrinthCondition::EnemyTime() const {
    const DrivingLabyrinthStateData* state = m_labyrinthScene->GetLabyrinthState();
    return state != nullptr ? static_cast<float>(state->drivingTimeEnemy) : 0.0f;
}

float DrivingLabyrinthCondition::Advantage() const {
    const DrivingLabyrinthRuntimeData* runtime = m_labyrinthScene->GetCurrentPlayersRuntimeData();
    return runtime != nullptr ? runtime->GetPlayerAdvantage() : 0.0f;
}

// Time allowed for the current leg: a thief's time of 60 and an advantage of 5 give 65. Missing
// state or runtime data counts as 0.
float DrivingLabyrinthCondition::LegTime() const {
    return EnemyTime() + Advantage();
}

// The label stops at 0, but the returned value may be negative, and UpdateCondition uses it to
// detect that the time is up.
float DrivingLabyrinthCondition::ShowLegTimeLeft() {
    const float left = LegTime() - m_legClock;
    m_labyrinthScene->GetSpeedViewController()->setTimeLabel(std::max(left, 0.0f));
    return left;
}

void DrivingLabyrinthCondition::OnEnterCondition() {
    m_drivingScene->ActivateSpeedControler(true);
    m_drivingScene->SetSpeedControlsVisibile(true);
    if (const DrivingLabyrinthRuntimeData* runtime = m_labyrinthScene->GetCurrentPlayersRuntimeData()) {
        m_labyrinthScene->GetLifeViewController()->setLives(std::max(runtime->GetAttemptsLeft(), 0));
    }
    ChooseNextRandomTriggerToReach();
    BaseCondition::OnEnterCondition();
}

void DrivingLabyrinthCondition::ChooseNextRandomTriggerToReach() {
    m_legClock = 0.0f;
    // The clock shows the leg's whole time, the lead included, while the leg is announced: showing
    // the thief's time alone made it jump up by the lead on the leg's first frame.
    ShowLegTimeLeft();
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    auto target = static_cast<RailroadTriggerPosition>(lrand48() % 3);
    // Draws again until the target differs from the detector last reported, so the loco has to
    // travel. After A, the draws A, A, C give C. Without an earlier report the first draw stands.
    while (last != nullptr && target == last->GetPosition()) {
        target = static_cast<RailroadTriggerPosition>(lrand48() % 3);
    }
    // A fresh trigger drops the previous target's name, which would otherwise remain when the
    // story has no action point for the new position.
    m_target = RailroadTrigger();
    m_target.position = target;
    std::string name;
    if (const StoryData* story = m_drivingScene->GetConditionStory()) {
        if (const ActionPoint* point = story->GetActionPoint(target)) {
            m_target.name = point->locaName;
            name = Localization::Instance()->Localize(point->locaName);
            m_drivingScene->GetNextGoalViewController()->setGoalImage(point->buttonImage, "");
        }
    }
    DisplayTextImageViewController* texts = m_labyrinthScene->GetDisplayTextImageViewController();
    if (const DrivingLabyrinthStateData* state = m_labyrinthScene->GetLabyrinthState()) {
        texts->SetImageAndDisplay(state->enemyImageName);
    }
    // The game holds while the text shows, so the leg's clock starts when the child closes it.
    texts->pushBackText(L("labyrinth_escaped_part_1") + name + L("labyrinth_escaped_part_2"), nullptr);
}

void DrivingLabyrinthCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    // Reports for other detectors and for leaving the target are ignored, and so are all reports
    // once a successful stop has switched the leg's clock off.
    if (position != m_target.position || !occupied || m_legClock < 0.0f) {
        return;
    }
    // A report repeated while the loco stands on the detector is no arrival.
    const DetectorData* previous = GOD::Instance()->GetLastDetectorData();
    // Depends on the stored data still being the report before this one. If it already held the
    // current report, each arrival would look like a repeat.
    if (previous != nullptr && previous->IsOccupied()) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("detector_enter.mp3", false, 1.0f, 0.0f, 1.0f);
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    // Each arrival gets the whole stopping window, whatever an earlier attempt used up.
    m_stopTimer = 0.0f;
    m_stopPhase = true;
}

void DrivingLabyrinthCondition::Caught() {
    // The flag keeps UpdateCondition from queueing the text again in the next frames and tells
    // CustomCallbackCall to end the game instead of opening the maze.
    m_caught = true;
    m_labyrinthScene->GetDisplayTextImageViewController()->pushBackText(L("labyrinth_unsuccessfull"), this);
}

void DrivingLabyrinthCondition::UpdateCondition(float dt) {
    if (m_legClock >= 0.0f) {
        m_legClock += dt;
        const float allowed = LegTime();
        const float left = ShowLegTimeLeft();
        // Share of the leg's time used up: 26 of 65 gives 0.4. With no time allowed the thief is
        // shown at the goal at once.
        m_labyrinthScene->SetEnemyProgress(allowed > 0.0f ? m_legClock / allowed : 1.0f);
        if (left <= 0.0f && !m_caught) {
            Caught();
            return;
        }
    }
    LabyrinthViewController* maze = m_labyrinthScene->GetLabyrinthViewController();
    if (m_mazeTimeLeft >= 0.0f) {
        m_mazeTimeLeft -= dt;
        maze->SetPlayerTimeLeft(m_mazeTimeLeft);
    }
    // The visibility test is needed because m_mazeTimeLeft is also below 0 while no maze is open.
    // The return matters too: closing the maze may already have started a new leg.
    if (m_mazeTimeLeft <= 0.0f && maze->isVisible()) {
        closeLabyrinthViewControllerSuccessfully(false);
        return;
    }
    const StateData* state = m_drivingScene->GetConditionState();
    // Length of the stopping window in seconds, 3 when the state is missing or gives no positive
    // value.
    const float precision = state != nullptr && state->precision > 0.0f ? state->precision : 3.0f;
    // Runs from 1 down to 0 over the window: 1.2 of 3 seconds leaves 0.6.
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTimer / precision);
    if (!m_stopPhase) {
        return;
    }
    m_stopTimer += dt;
    // Tested before the speed, so a loco that comes to rest only after the window has passed does
    // not count as stopped.
    if (m_stopTimer > precision) {
        // Too late to count: the child must leave the station and arrive again.
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        m_stopTimer = 0.0f;
        m_stopPhase = false;
    } else if (m_drivingScene->GetLocoDataProcessor()->getKmh(false) <= 0) {
        StopSucceeded();
    }
}

void DrivingLabyrinthCondition::StopSucceeded() {
    m_stopPhase = false;
    engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
    m_drivingScene->PrecisionViewControllerSetVisible(false);
    m_drivingScene->AddTotalStoppingTime(m_stopTimer);
    m_labyrinthScene->PauseGame(true);
    m_drivingScene->SetSpeedControlsVisibile(false);
    const DrivingLabyrinthRuntimeData* runtime = m_labyrinthScene->GetCurrentPlayersRuntimeData();
    // The lead is worked out over all legs, not just this one. With 120 earlier and 60 now the
    // thief has 180; with 115 earlier and 50 now the player has 165, which leaves a lead of 15.
    const float enemyTotal = EnemyTime() + (runtime != nullptr ? runtime->enemyTime : 0.0f);
    const float playerTotal = m_legClock + (runtime != nullptr ? runtime->playerTime : 0.0f);
    m_lead = enemyTotal - playerTotal;
    // A tie counts as caught, since a lead of 0 would leave no time for the maze.
    if (m_lead <= 0.0f) {
        Caught();
        return;
    }
    // Comes after the totals, which would otherwise count this leg twice, and before the clock is
    // set to -1, because it needs the leg's real time.
    m_labyrinthScene->AddEnemyAndPlayerTime(m_legClock);
    m_legClock = -1.0f;
    // The text names whole seconds and at least 1: a lead of 15.8 is shown as 15 and 0.4 as 1. The
    // maze itself gets the exact lead.
    const int shown = static_cast<int>(std::max(m_lead, 1.0f));
    m_labyrinthScene->GetDisplayTextImageViewController()->pushBackText(
        L("labyrinth_show_part_1") + std::to_string(shown) + L("labyrinth_show_part_2"), this);
}

void DrivingLabyrinthCondition::CustomCallbackCall() {
    GOD* god = GOD::Instance();
    DrivingLabyrinthRuntimeData* runtime = m_labyrinthScene->GetCurrentPlayersRuntimeData();
    if (m_caught) {
        if (runtime != nullptr) {
            // With several players, being caught costs the player all remaining attempts. A single
            // player keeps them, and the player's total is set level with the thief's.
            if (god->PlayerCount() > 1) {
                runtime->RemoveAllAttempts();
            } else {
                runtime->playerTime = runtime->enemyTime;
            }
        }
        m_drivingScene->LostGame(L("lost_due_to_enemy_overtake"));
        return;
    }
    LabyrinthViewController* maze = m_labyrinthScene->GetLabyrinthViewController();
    m_labyrinthScene->disableAllUIElements();
    // The maze's time runs in the condition's updates: the game goes on under the maze.
    m_labyrinthScene->PauseGame(false);
    // Without maze data the game is lost here, before the maze's clock is set or the maze is
    // shown.
    if (!maze->InitializeData()) {
        m_drivingScene->LostGame(L("labyrinth_maze_missing"));
        return;
    }
    // Has to be set whenever the maze is shown: a visible maze with this still at -1 would be
    // closed as failed in the next update.
    m_mazeTimeLeft = m_lead;
    maze->SetBackgroundCity(CityImage(m_target.position));
    maze->SetPlayerTimeLeft(m_mazeTimeLeft);
    maze->setVisible(true);
}

void DrivingLabyrinthCondition::closeLabyrinthViewControllerSuccessfully(bool success) {
    LabyrinthViewController* maze = m_labyrinthScene->GetLabyrinthViewController();
    maze->setVisible(false);
    // Together with hiding the maze this stops its countdown, so UpdateCondition does not close it
    // a second time.
    m_mazeTimeLeft = -1.0f;
    DrivingLabyrinthRuntimeData* runtime = m_labyrinthScene->GetCurrentPlayersRuntimeData();
    if (runtime != nullptr) {
        // A maze costs an attempt whether it was solved or not.
        runtime->RemoveAttempt();
        m_labyrinthScene->GetLifeViewController()->setLives(std::max(runtime->GetAttemptsLeft(), 0));
    }
    if (success) {
        if (runtime != nullptr) {
            // Sets the two totals level, so the lead just spent in the maze is not carried
            // further.
            runtime->playerTime = runtime->enemyTime;
        }
        m_drivingScene->PopFromConditionQueue();
        return;
    }
    // Missing runtime data counts as having attempts left. A single player then goes straight into
    // a new leg, while with several players the round ends through LostGame.
    if (runtime == nullptr || runtime->HasAttemptsLeft()) {
        if (GOD::Instance()->PlayerCount() > 1) {
            m_drivingScene->LostGame("tryAgain");
            return;
        }
        // Undoes the disabling done before the maze opened; the new leg needs the controls again.
        m_labyrinthScene->enableAllUIElements();
        ChooseNextRandomTriggerToReach();
        return;
    }
    m_drivingScene->LostGame(L("lost_due_to_no_more_lives"));
}
