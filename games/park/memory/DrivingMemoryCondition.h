#pragma once

#include "driving/conditions/BaseCondition.h"
#include "menus/frame/CustomCallback.h"

class DrivingMemoryStateData;
class LocoData;
class MemoryGameHost;

// The rounds of the memory game. The computer backs the loco to a random place with the controls
// hidden; the child turns the card there, drives on (faster than 19 km/h) to a second card and
// stops, and answers whether the two match. A match is brought to E and laid down there within the
// stop window for points. Every comparison and every delivery uses up one of the player's turns.
class DrivingMemoryCondition : public BaseCondition, public CustomCallback {
public:
    static constexpr int kQuestionAboveKmh = 19;
    static constexpr float kShortestReverseSeconds = 5.0f;
    static constexpr int kReverseSecondsRange = 10;

    static DrivingMemoryCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                          MemoryGameHost* game, DrivingMemoryStateData* state);
    DrivingMemoryCondition(engine::Node* scene, DrivingConditionHost* drivingScene, MemoryGameHost* game,
                           DrivingMemoryStateData* state);

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;
    // The text queue is done: after a scored pair the next round starts.
    void CustomCallbackCall() override;
    // The answer to "do the two cards match?": 1 yes, 2 no.
    void CustomCallbackCallButtonPressed(int button) override;

    void DriveRandomSecondsBackwards();
    int GetNumberOfPairsLeft() const;
    void removeHeart();
    void EarnPointsAndDisplayEarnedPoints();

    int GetPairsFound() const { return m_pairsFound; }
    bool IsPairToDeliver() const { return m_pairToDeliver; }
    bool IsStopWindowOpen() const { return m_stopWindowOpen; }
    float GetReverseDriveTimer() const { return m_reverseDriveTimer; }
    bool IsWaitingForSpeed() const { return m_waitingForSpeed; }
    bool IsWaitingForStop() const { return m_waitingForStop; }
    bool IsAwaitingNextRound() const { return m_awaitingNextRound; }

private:
    void UpdateStopWindow(float dt);
    void UpdateReverseDrive(float dt);
    float precision() const;
    int kmh() const;

    MemoryGameHost* m_game;
    DrivingMemoryStateData* m_state;
    bool m_awaitingNextRound = false;
    int m_pairsFound = 0;
    bool m_firstReveal = true;
    bool m_firstCompare = true;
    bool m_firstNoPair = true;
    bool m_pairToDeliver = false;
    bool m_stopWindowOpen = false;
    float m_stopTimer = 0.0f;
    float m_reverseDriveTimer = -1.0f;
    bool m_waitingForStop = false;
    bool m_waitingForSpeed = false;
    LocoData* m_reverseLoco = nullptr;
    bool m_ended = false; // the game was lost: nothing more of the round happens
};
