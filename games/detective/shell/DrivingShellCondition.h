#pragma once

#include "driving/conditions/BaseCondition.h"
#include "menus/frame/CustomCallback.h"

#include <functional>
#include <string>

class ShellGameHost;

// The shell game's drive: every stop in time at a new detector asks whether to check the package
// there. Each answer is settled by one draw against first moves and the syndicate's three chances,
// which grow while the child drives; the syndicate's last step asks a question whose yes loses.
// The step never ends by itself.
class DrivingShellCondition : public BaseCondition, public CustomCallback {
public:
    enum PendingQuestion { NoQuestion = 0, RevealQuestion = 1, SyndicateQuestion = 2 };
    static constexpr float kDriftSeconds = 5.0f;
    static constexpr int kFirstMovesStep = 20;

    // random: the draws, lrand48 unless a test scripts them.
    static DrivingShellCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                         ShellGameHost* game, std::function<long()> random = nullptr);
    DrivingShellCondition(engine::Node* scene, DrivingConditionHost* drivingScene, ShellGameHost* game,
                          std::function<long()> random);

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;
    // Texts shown with this step as their call-back end without further effect.
    void CustomCallbackCall() override {}
    void CustomCallbackCallButtonPressed(int button) override;

    void incrementVariables();
    void reduceVariablesWithFactor(int factor);
    void decrementFirstMoves();

    // The working numbers, for scripts and tests.
    void SetOdds(int firstMoves, int chance1, int chance2, int chance3);
    int GetFirstMoves() const { return m_firstMoves; }
    int GetSyndicateChance(int which) const;
    int GetPendingQuestion() const { return m_pending; }
    bool IsInStopPhase() const { return m_stopPhase; }

private:
    float precision() const;
    void AnswerReveal(bool yes);
    void AnswerSyndicate(bool yes);
    // A station other than the one of the last detector report, by its localised name.
    std::string DrawPlaceName();

    ShellGameHost* m_game;
    std::function<long()> m_random;
    int m_pending = NoQuestion;
    bool m_stopPhase = false;
    float m_stopTimer = 0.0f;
    float m_driftClock = 0.0f;
    int m_firstMoves = 0;
    int m_chance1 = 0;
    int m_chance2 = 0;
    int m_chance3 = 0;
};
