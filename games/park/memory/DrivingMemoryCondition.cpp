/*
 * Runs the memory rounds as a small state machine stepped by UpdateCondition. A timed reverse
 * drive leads to a wait for speed, then a wait for standstill, then the question about the two
 * cards. A no goes back to the wait for speed; a yes arms the delivery, where occupying E opens a
 * timed window in which the loco has to stop. A no and a delivery each cost the current player a
 * turn. After a scored delivery the text queue's callback starts the next round or pops the
 * condition.
 */
#include "games/park/memory/DrivingMemoryCondition.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/Localization.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "games/park/memory/MemoryGameHost.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include <algorithm>
#include <cstdlib>

namespace {

// ID of the loco record passed to speedControlAction for the reverse drive, whichever loco the
// player has selected.
constexpr int kReverseLocoType = 3;

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

void Play(const char* file) {
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

DrivingMemoryCondition* DrivingMemoryCondition::create(engine::Node* scene,
                                                       DrivingConditionHost* drivingScene,
                                                       MemoryGameHost* game, DrivingMemoryStateData* state) {
    return engine::createAutoreleased<DrivingMemoryCondition>(scene, drivingScene, game, state);
}

DrivingMemoryCondition::DrivingMemoryCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                               MemoryGameHost* game, DrivingMemoryStateData* state)
    : BaseCondition(scene, drivingScene), m_game(game), m_state(state) {}

// Length of the stop window in seconds; without a state record it falls back to 3.
float DrivingMemoryCondition::precision() const {
    return m_state != nullptr ? m_state->precision : 3.0f;
}

int DrivingMemoryCondition::kmh() const {
    return m_drivingScene->GetLocoDataProcessor()->getKmh(false);
}

// A pair leaves this count when the player answers yes, not when it is laid down: with 7 pairs and
// 3 found, 4 are left even if the third is still on its way to E.
int DrivingMemoryCondition::GetNumberOfPairsLeft() const {
    return (m_state != nullptr ? m_state->pairs : 0) - m_pairsFound;
}

void DrivingMemoryCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    m_reverseLoco = LocoDataProvider::Instance().GetLocoDataByID(kReverseLocoType);
    DriveRandomSecondsBackwards();
}

// The stop bar may still be showing if the condition ends while the window is open.
void DrivingMemoryCondition::OnExitCondition() {
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}

// Only arms the timer; UpdateReverseDrive does the driving and gives the controls back. The
// remainder is 0 to 9, so the drive lasts 5 to 14 whole seconds.
void DrivingMemoryCondition::DriveRandomSecondsBackwards() {
    m_drivingScene->SetSpeedControlsVisibile(false);
    m_drivingScene->ActivateSpeedControler(false);
    m_reverseDriveTimer = kShortestReverseSeconds + static_cast<float>(lrand48() % kReverseSecondsRange);
}

void DrivingMemoryCondition::UpdateCondition(float dt) {
    // Runs before the check of m_ended because a delivery can use up the last turn; the rest of
    // the round is then skipped in the same update.
    UpdateStopWindow(dt);
    if (m_ended) {
        return;
    }
    UpdateReverseDrive(dt);
    // The loco must first exceed 19 km/h before a standstill counts. Without this step the
    // question would come up at once, since the loco is already standing after the reverse drive.
    if (m_waitingForSpeed && kmh() > kQuestionAboveKmh) {
        m_waitingForSpeed = false;
        m_waitingForStop = true;
    }
    if (m_waitingForStop && kmh() < 1) {
        m_waitingForStop = false;
        m_game->AskQuestion(L("memory_reveal_title"),
                            L(m_firstCompare ? "memory_compare_first_time" : "memory_compare"), this);
        m_firstCompare = false;
    }
}

void DrivingMemoryCondition::UpdateStopWindow(float dt) {
    if (!m_stopWindowOpen) {
        return;
    }
    m_stopTimer += dt;
    // m_pairToDeliver stays set here, so the next arrival at E opens a new window, and a missed
    // window costs no turn.
    if (m_stopTimer > precision()) {
        // Too slow: the pair stays to be brought; the loco has to leave E and come back.
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        m_stopTimer = 0.0f;
        m_stopWindowOpen = false;
        return;
    }
    // The bar runs from full to empty: 1.5 seconds into a window of 3 it stands at 0.5.
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTimer / precision());
    if (kmh() >= 1) {
        return;
    }
    m_stopWindowOpen = false;
    m_pairToDeliver = false;
    Play("ding.mp3");
    m_drivingScene->PrecisionViewControllerSetVisible(false);
    // The turn is used up before the pair counts: the last pair on the last turn loses.
    removeHeart();
    if (m_ended) {
        return;
    }
    // This text carries the callback that leads to CustomCallbackCall; the points text queued
    // after it needs none, as the callback comes when the queue is done.
    m_game->PushText(L("memory_lay_down_pair"), this);
    EarnPointsAndDisplayEarnedPoints();
}

// A positive timer means the reverse drive is running. The accelerate action is repeated on each
// update until the time is up; then the loco is stopped, the controls return and the wait for
// speed begins.
void DrivingMemoryCondition::UpdateReverseDrive(float dt) {
    if (m_reverseDriveTimer <= 0.0f) {
        return;
    }
    LocoDataProcessor* processor = m_drivingScene->GetLocoDataProcessor();
    processor->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, m_reverseLoco, 1.0f, false,
                                  false);
    m_reverseDriveTimer -= dt;
    if (m_reverseDriveTimer > 0.0f) {
        return;
    }
    // Back to the idle value, so that later updates leave the loco to the player.
    m_reverseDriveTimer = -1.0f;
    processor->StopLoco();
    m_drivingScene->SetSpeedControlsVisibile(true);
    m_drivingScene->ActivateSpeedControler(true);
    m_waitingForSpeed = true;
    m_game->PushText(L(m_firstReveal ? "memory_reveal_first_time" : "memory_reveal"), nullptr);
    m_firstReveal = false;
}

void DrivingMemoryCondition::CustomCallbackCallButtonPressed(int button) {
    m_game->HideQuestion();
    if (button == 1) {
        // The count covers the pairs of all players together, as the condition keeps just one. No
        // wait is armed after a yes, so no further question is asked until this pair has been laid
        // down.
        ++m_pairsFound;
        m_pairToDeliver = true;
        m_game->PushText(L("memory_found_pair"), nullptr);
        return;
    }
    // After a no the loco is not backed up again: the next comparison starts as soon as the speed
    // is exceeded once more.
    m_waitingForSpeed = true;
    m_game->PushText(L(m_firstNoPair ? "memory_not_found_pair_first_time" : "memory_not_found_pair"),
                     nullptr);
    m_firstNoPair = false;
    removeHeart();
    // The turn is charged to the player who answered, so the change comes after removeHeart, and
    // not at all once the game is lost.
    if (!m_ended) {
        m_game->ChangeToNextPlayer();
    }
}

void DrivingMemoryCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    if (position != RailroadTriggerPositionE || !occupied || !m_pairToDeliver) {
        return;
    }
    // A repeated report while the loco already stands on a detector is no arrival.
    const DetectorData* previous = GOD::Instance()->GetLastDetectorData();
    if (previous != nullptr && previous->IsOccupied()) {
        return;
    }
    Play("detector_enter.mp3");
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    m_stopTimer = 0.0f;
    m_stopWindowOpen = true;
}

// Charges the current player only. With several players, the first one to run out of turns ends
// the game for everybody.
void DrivingMemoryCondition::removeHeart() {
    RuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    runtime->RemoveAttempt();
    m_game->ShowLives(runtime->GetAttemptsLeft());
    if (!runtime->HasAttemptsLeft()) {
        m_ended = true;
        m_drivingScene->LostGame(L("lost_due_to_no_more_lives"));
    }
}

// The award is the pairs found so far plus the turns left after this delivery was charged: the
// third pair with 5 turns left earns 3 + 5 = 8 points.
void DrivingMemoryCondition::EarnPointsAndDisplayEarnedPoints() {
    m_awaitingNextRound = true;
    RuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData();
    const int bonus = runtime != nullptr ? std::max(runtime->GetAttemptsLeft(), 0) : 0;
    const int points = m_pairsFound + bonus;
    if (runtime != nullptr) {
        runtime->points += points;
    }
    const std::string pairs = std::to_string(m_pairsFound);
    m_game->PushText(
        Localization::Instance()->LocalizeFormat(
            "memory_valuation_found_pair", {std::to_string(points), pairs, pairs, std::to_string(bonus)}),
        nullptr);
}

void DrivingMemoryCondition::CustomCallbackCall() {
    // The flag is set only by a scored delivery and cleared here, so one delivery starts at most
    // one new round.
    if (!m_awaitingNextRound) {
        return;
    }
    m_awaitingNextRound = false;
    if (GetNumberOfPairsLeft() <= 0) {
        // The last step of the queue: popping it wins the game.
        m_drivingScene->PopFromConditionQueue();
        return;
    }
    const RuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData();
    if (runtime != nullptr && runtime->HasAttemptsLeft()) {
        m_game->ChangeToNextPlayer();
        DriveRandomSecondsBackwards();
        return;
    }
    if (!GOD::Instance()->IsMultiplayer()) {
        m_ended = true;
        m_drivingScene->LostGame(L("lost_due_to_no_more_lives"));
    }
}
