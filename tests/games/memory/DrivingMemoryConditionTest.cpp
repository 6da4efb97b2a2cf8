/*
 * Plays single rounds of DrivingMemoryCondition against a fake host for the loco and its controls
 * and a fake game that records texts, questions, lives and turns. The fixture steps the round by
 * hand in fixed frames, so nothing moves on until a test calls UpdateCondition, reports a detector
 * or presses a button. A round runs in a fixed order: the reverse drive, the confirmed reveal
 * text, driving off, stopping for the question, the answer and, for a found pair, a timely stop at
 * E. Texts wait in the fake until ConfirmTexts, which is what lets the round continue.
 */
#include "games/park/memory/DrivingMemoryCondition.h"
#include "games/park/memory/DrivingMemoryStateData.h"

#include "tests/driving/FakeDrivingHost.h"
#include "tests/games/memory/FakeMemoryGame.h"
#include "tests/support/SceneTest.h"

#include "content/Localization.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DrivingMemoryConditionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeImage("zeitlimit_voll.png", 100, 20);
        writeImage("zeitlimit_leer.png", 100, 20);
        writeImage("nextGoalControl.png", 100, 20);
        m_host = std::make_unique<FakeDrivingHost>();
        // Seven pairs and 20 turns are far from both ends of the game, so a single round neither
        // wins nor loses it. Tests about an ending lower these values before they call Start.
        m_state.pairs = 7;
        m_state.precision = 3.0f;
        game.runtime.SetAttemptsLeft(20);
    }

    void TearDown() override {
        // Some tests never call Start and leave the pointer null. The release balances the retain
        // in Start and comes before the host is destroyed, because the condition was given a raw
        // pointer to it.
        if (m_condition != nullptr) {
            m_condition->release();
        }
        m_host.reset();
        SceneTest::TearDown();
    }

    // Call it once per test, after the state and the turns are set. A second call would overwrite
    // the only pointer TearDown can release and leave the first condition retained.
    DrivingMemoryCondition& Start() {
        m_condition = DrivingMemoryCondition::create(nullptr, m_host.get(), &game, &m_state);
        m_condition->retain();
        m_condition->OnEnterCondition();
        return *m_condition;
    }

    // Runs whole frames until the given time is reached, so it can overshoot by up to about one
    // frame. The tests keep their times well away from the limits they check.
    void Update(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            m_condition->UpdateCondition(kFrame);
        }
    }

    // The computer's reverse drive to its end and the reveal text confirmed.
    void FinishReverseDrive() {
        // Steps until the timer runs out instead of for a fixed time, because its length is drawn
        // at random. Confirming afterwards empties the text queue, so a test that wants to read
        // the reveal text has to run this loop itself.
        while (m_condition->GetReverseDriveTimer() > 0.0f) {
            m_condition->UpdateCondition(kFrame);
        }
        game.ConfirmTexts();
    }

    // The child's lever, pushed gently until the loco runs at kmh; one frame for the round to see it.
    void DriveAt(int kmh) {
        // It only accelerates: a loco already at or above kmh keeps its speed. The small step of
        // 0.01 lets the whole-number speed be reached without jumping past it, which the tests
        // around 19 and 20 km/h depend on.
        while (host().processor().getKmh(false) < kmh) {
            host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 0.01f, nullptr, true,
                                                  false);
        }
        m_condition->UpdateCondition(kFrame);
    }
    // The extra frame is needed because the round notices the standstill in UpdateCondition, not
    // when the processor stops the loco.
    void Stop() {
        host().processor().StopLoco();
        m_condition->UpdateCondition(kFrame);
    }

    // The loco leaves a detector, then arrives at E.
    void ArriveAtE() {
        // The unoccupied report from D has to come first: an occupied report at E that directly
        // follows another occupied one does not count as an arrival.
        host().Report(*m_condition, RailroadTriggerPositionD, false);
        host().Report(*m_condition, RailroadTriggerPositionE, true);
    }

    // A round that finds a pair and lays it down at E at once; the texts are left queued.
    void FindAndDeliverPair() {
        // Needs a round that is at its reverse drive, so between two calls the queued texts must
        // be confirmed to start the next one. Button 1 answers that a pair was found, button 2
        // that none was.
        FinishReverseDrive();
        DriveAt(DrivingMemoryCondition::kQuestionAboveKmh + 1);
        Stop();
        m_condition->CustomCallbackCallButtonPressed(1);
        game.ConfirmTexts();
        // A crawl is enough here, since the speed threshold matters only for the question and not
        // for the delivery.
        DriveAt(5);
        ArriveAtE();
        Stop();
    }

    FakeDrivingHost& host() { return *m_host; }
    DrivingMemoryStateData& state() { return m_state; }
    // Expected texts go through the same localization as the game's, so the comparisons hold
    // whatever the wording is.
    static std::string L(const char* key) { return Localization::Instance()->Localize(key); }

    FakeMemoryGame game;

private:
    std::unique_ptr<FakeDrivingHost> m_host;
    DrivingMemoryStateData m_state;
    // Held through the reference count, not owned by a smart pointer.
    DrivingMemoryCondition* m_condition = nullptr;
};

TEST_F(DrivingMemoryConditionTest, TheReverseDriveLastsFiveToFourteenSeconds) {
    // Both start values lie outside the expected range, so the first draw replaces them. The exact
    // comparisons below need 5 and 14 each to turn up at least once in the 200 seeds.
    float shortest = 100.0f;
    float longest = 0.0f;
    for (long seed = 0; seed < 200; ++seed) {
        srand48(seed);
        // These conditions stay out of m_condition and are released inside the loop, so TearDown
        // has nothing left to release.
        DrivingMemoryCondition* condition = DrivingMemoryCondition::create(nullptr, &host(), &game, &state());
        condition->retain();
        condition->OnEnterCondition();
        shortest = std::min(shortest, condition->GetReverseDriveTimer());
        longest = std::max(longest, condition->GetReverseDriveTimer());
        condition->release();
    }
    EXPECT_FLOAT_EQ(shortest, 5.0f);
    EXPECT_FLOAT_EQ(longest, 14.0f);
}

TEST_F(DrivingMemoryConditionTest, TheComputerBacksAwayWithTheControlsHiddenThenHandsThemBack) {
    // Both flags start as true, so finding them false after Start proves that the round switched
    // them off.
    host().controlsVisible = true;
    host().speedControlActive = true;
    DrivingMemoryCondition& condition = Start();
    EXPECT_FALSE(host().controlsVisible);
    EXPECT_FALSE(host().speedControlActive);
    // Two seconds is less than the shortest reverse drive of five, so the loco is still moving and
    // no reveal text can be there yet.
    Update(2.0f);
    ASSERT_FALSE(host().commands.empty());
    EXPECT_TRUE(std::all_of(host().commands.begin(), host().commands.end(),
                            [](const FakeDrivingHost::Command& c) { return !c.forward; }));
    EXPECT_GT(host().commands.back().speed, 0);
    EXPECT_TRUE(game.texts.empty());

    FinishReverseDrive();
    EXPECT_EQ(host().commands.back().speed, 0) << "the loco stops where the computer left it";
    EXPECT_TRUE(host().controlsVisible);
    EXPECT_TRUE(host().speedControlActive);
    EXPECT_TRUE(condition.IsWaitingForSpeed());
}

struct QuestionCase {
    int peakKmh;
    bool asked;
};

class MemoryQuestion : public DrivingMemoryConditionTest, public testing::WithParamInterface<QuestionCase> {};

// The child has to get going between the cards: a stop after a crawl asks nothing.
TEST_P(MemoryQuestion, OnlyAStopAfterPassingNineteenKmhAsks) {
    Start();
    FinishReverseDrive();
    DriveAt(GetParam().peakKmh);
    // Guards the case itself: if the loco overshot 19 and reached 20, the test would check the
    // wrong side of the threshold.
    ASSERT_EQ(host().processor().getKmh(false), GetParam().peakKmh);
    Stop();
    EXPECT_EQ(game.questionShown, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MemoryQuestion,
                         testing::Values(QuestionCase{5, false}, QuestionCase{19, false},
                                         QuestionCase{20, true}, QuestionCase{60, true}));

TEST_F(DrivingMemoryConditionTest, TheFirstTextsDifferFromTheLaterOnes) {
    DrivingMemoryCondition& condition = Start();
    // Written out instead of using FinishReverseDrive, which would confirm the reveal text before
    // it could be read.
    while (condition.GetReverseDriveTimer() > 0.0f) {
        condition.UpdateCondition(kFrame);
    }
    EXPECT_EQ(game.LastText(), L("memory_reveal_first_time"));
    game.ConfirmTexts();
    // The second pass needs no reverse drive, because after a miss the round goes straight back to
    // waiting for speed.
    for (int round = 0; round < 2; ++round) {
        DriveAt(20);
        Stop();
        condition.CustomCallbackCallButtonPressed(2);
        EXPECT_FALSE(game.questionShown);
        EXPECT_EQ(game.LastText(),
                  L(round == 0 ? "memory_not_found_pair_first_time" : "memory_not_found_pair"));
        game.ConfirmTexts();
    }
    ASSERT_EQ(game.questions.size(), 2u);
    EXPECT_EQ(game.questions[0], L("memory_reveal_title") + "|" + L("memory_compare_first_time"));
    EXPECT_EQ(game.questions[1], L("memory_reveal_title") + "|" + L("memory_compare"));
}

TEST_F(DrivingMemoryConditionTest, NoPairUsesATurnAndPassesIt) {
    DrivingMemoryCondition& condition = Start();
    FinishReverseDrive();
    DriveAt(20);
    Stop();
    condition.CustomCallbackCallButtonPressed(2);
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), 19);
    EXPECT_EQ(game.shownLives.back(), 19);
    EXPECT_EQ(game.turnsPassed, 1);
    EXPECT_TRUE(condition.IsWaitingForSpeed()) << "the next player drives on to the next card";
    EXPECT_EQ(condition.GetPairsFound(), 0);
}

struct DeliveryCase {
    const char* name;
    bool previousOccupied;         // the report before E's was an occupied one
    RailroadTriggerPosition place; // where the loco arrives
    float stopAfter;               // seconds from arrival to the stop
    bool delivered;
};

class MemoryDelivery : public DrivingMemoryConditionTest, public testing::WithParamInterface<DeliveryCase> {};

TEST_P(MemoryDelivery, APairCountsOnlyWhenTheLocoStopsAtEInTime) {
    const DeliveryCase& c = GetParam();
    DrivingMemoryCondition& condition = Start();
    FinishReverseDrive();
    DriveAt(20);
    Stop();
    condition.CustomCallbackCallButtonPressed(1);
    EXPECT_TRUE(condition.IsPairToDeliver());
    EXPECT_EQ(game.LastText(), L("memory_found_pair"));
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), 20) << "a found pair uses its turn when it is laid down";
    game.ConfirmTexts();

    DriveAt(10);
    host().Report(condition, RailroadTriggerPositionD, c.previousOccupied);
    host().Report(condition, c.place, true);
    // The fixture's precision is 3.0, so a stop after 1.0 second is in time and one after 3.5
    // seconds is too late.
    Update(c.stopAfter);
    Stop();

    EXPECT_EQ(!condition.IsPairToDeliver(), c.delivered) << c.name;
    // Stopping leaves the window closed and the precision display hidden in every case, delivered
    // or not.
    EXPECT_FALSE(condition.IsStopWindowOpen()) << c.name;
    EXPECT_FALSE(host().precisionVisible) << c.name;
    EXPECT_EQ(playedEffects("ding.mp3"), c.delivered ? 1 : 0) << c.name;
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), c.delivered ? 19 : 20) << c.name;
    EXPECT_EQ(condition.IsAwaitingNextRound(), c.delivered) << c.name;
    if (c.delivered) {
        // Only the first text carries the callback, so confirming both tells the condition once
        // and starts one next round, not two.
        ASSERT_EQ(game.texts.size(), 2u);
        EXPECT_EQ(game.texts[0].text, L("memory_lay_down_pair"));
        EXPECT_EQ(game.texts[0].callback, &condition);
        EXPECT_EQ(game.texts[1].callback, nullptr);
    } else {
        EXPECT_TRUE(game.texts.empty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, MemoryDelivery,
    testing::Values(DeliveryCase{"in time", false, RailroadTriggerPositionE, 1.0f, true},
                    DeliveryCase{"too slow", false, RailroadTriggerPositionE, 3.5f, false},
                    DeliveryCase{"right after another occupied report", true, RailroadTriggerPositionE, 0.5f,
                                 false},
                    DeliveryCase{"at another station", false, RailroadTriggerPositionC, 0.5f, false}),
    [](const testing::TestParamInfo<DeliveryCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "in time" becomes
        // "in_time".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(DrivingMemoryConditionTest, ASlowStopKeepsThePairForTheNextArrivalAtE) {
    DrivingMemoryCondition& condition = Start();
    FinishReverseDrive();
    DriveAt(20);
    Stop();
    condition.CustomCallbackCallButtonPressed(1);
    game.ConfirmTexts();
    DriveAt(10);
    ArriveAtE();
    Update(3.5f);
    Stop();
    EXPECT_TRUE(condition.IsPairToDeliver());
    // Standing on E is no arrival: the loco has to leave and come back.
    host().Report(condition, RailroadTriggerPositionE, true);
    EXPECT_FALSE(condition.IsStopWindowOpen());
    DriveAt(10);
    host().Report(condition, RailroadTriggerPositionE, false);
    host().Report(condition, RailroadTriggerPositionE, true);
    EXPECT_TRUE(condition.IsStopWindowOpen());
    // Only the single frame in Stop passes after this arrival, so the kept pair is delivered
    // without a new question.
    Stop();
    EXPECT_FALSE(condition.IsPairToDeliver());
}

TEST_F(DrivingMemoryConditionTest, PointsGrowWithThePairsFoundAndTheTurnsLeft) {
    // Each pair costs one turn and scores the pairs found plus the turns left: 1 + 12, 2 + 11 and
    // 3 + 10. That is 13 each time and 39 in all.
    game.runtime.SetAttemptsLeft(13);
    Start();
    for (int pair = 0; pair < 3; ++pair) {
        FindAndDeliverPair();
        // The third pair's texts stay queued, because LastText below reads the points from them.
        if (pair < 2) {
            game.ConfirmTexts();
        }
    }
    // The third pair with ten turns left: 3 + 10.
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), 10);
    EXPECT_EQ(game.LastText(), "13 points, 3 pairs, 3 pairs, bonus 10");
    EXPECT_EQ(game.runtime.points, 3 * 13);
}

TEST_F(DrivingMemoryConditionTest, AfterAScoredPairTheTurnPassesAndTheComputerBacksAwayAgain) {
    DrivingMemoryCondition& condition = Start();
    FindAndDeliverPair();
    // The turn passes in the callback of the confirmed text, not at the moment of delivery.
    EXPECT_EQ(game.turnsPassed, 0);
    game.ConfirmTexts();
    EXPECT_FALSE(condition.IsAwaitingNextRound());
    EXPECT_EQ(game.turnsPassed, 1);
    // The first drive had run down to zero, so a timer of at least five seconds means a new one
    // was drawn.
    EXPECT_GE(condition.GetReverseDriveTimer(), 5.0f);
    EXPECT_EQ(host().pops, 0);
}

TEST_F(DrivingMemoryConditionTest, TheLastPairLaidDownWinsWhileTurnsAreLeft) {
    state().pairs = 1;
    Start();
    FindAndDeliverPair();
    EXPECT_EQ(host().pops, 0) << "the game goes on until the texts are read";
    game.ConfirmTexts();
    EXPECT_EQ(host().pops, 1);
    EXPECT_TRUE(host().lostReasons.empty());
}

TEST_F(DrivingMemoryConditionTest, TheLastPairOnTheLastTurnLoses) {
    state().pairs = 1;
    game.runtime.SetAttemptsLeft(1);
    Start();
    // The delivery takes the only turn, 1 to 0, and having no turns left counts before having all
    // pairs. The earlier texts were confirmed on the way, so an empty queue means the delivery
    // added none.
    FindAndDeliverPair();
    ASSERT_EQ(host().lostReasons.size(), 1u);
    EXPECT_EQ(host().lostReasons[0], L("lost_due_to_no_more_lives"));
    EXPECT_TRUE(game.texts.empty()) << "no points for a pair laid down after the last turn";
    EXPECT_EQ(game.runtime.points, 0);
    EXPECT_EQ(host().pops, 0);
}

TEST_F(DrivingMemoryConditionTest, TheLastTurnSpentOnNoPairLosesWithoutPassingTheTurn) {
    game.runtime.SetAttemptsLeft(1);
    DrivingMemoryCondition& condition = Start();
    FinishReverseDrive();
    DriveAt(20);
    Stop();
    condition.CustomCallbackCallButtonPressed(2);
    EXPECT_EQ(host().lostReasons.size(), 1u);
    EXPECT_EQ(game.turnsPassed, 0);
}

} // namespace
