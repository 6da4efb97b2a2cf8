/*
 * Checks how driving tasks are drawn, timed, done and failed. A test chooses the tasks on offer
 * with onlyTasks, enters the condition and updates it; a step of one second brings a draw, and
 * shorter runs let time pass frame by frame. The test then acts through the fake host's speed and
 * occupancy or through the panel's controls, and reads the active tasks, the host's counts and the
 * points earned. Settings must be in place before the task they concern starts, and points are
 * only recorded after listenForPoints.
 */
#include "tests/games/reaction/ReactionTest.h"

#include "content/Localization.h"
#include "link/DetectorData.h"

#include <cmath>
#include <vector>

namespace {

// Short names for the task numbers that index the host's starts, slots and percentages and that
// GetSlotOwner returns.
constexpr int kButton = DrivingReactionCondition::Buttons;
constexpr int kStation = DrivingReactionCondition::ReachTrigger;
constexpr int kStartOff = DrivingReactionCondition::DriveFurther;

struct DrawCase {
    const char* name;
    int weight;
    int range;
    int ticks;
    int fewest;
    int most;
};

class TaskDraw : public ReactionTest, public testing::WithParamInterface<DrawCase> {};

// Only the button task is offered; the child presses at once, so every tick draws afresh.
TEST_P(TaskDraw, StartsADrawnTaskWithTheChanceItsWeightGives) {
    const DrawCase& c = GetParam();
    // The four weights belong to the station, full stop, button and top speed tasks, in that
    // order; -1 takes a task out of the draw. The range follows.
    onlyTasks(-1, -1, c.weight, -1, c.range);
    enter();
    for (int tick = 0; tick < c.ticks; ++tick) {
        condition().UpdateCondition(1.0f);
        pressPushButton();
    }
    EXPECT_GE(host().starts[kButton], c.fewest);
    EXPECT_LE(host().starts[kButton], c.most);
}

// A weight w in a range r starts the drawn task with chance (w + 1) / r: 19 in 20 gives 20/20, 0
// in 20 gives 1/20 and -1 gives none. The bounds 70 and 130 lie about three standard deviations
// from 100.
INSTANTIATE_TEST_SUITE_P(
    Weights, TaskDraw,
    testing::Values(DrawCase{"weight19of20Always", 19, 20, 200, 200, 200},
                    // One time in 20: 100 of 2000, give or take what the fixed seed draws.
                    DrawCase{"weight0of20Rarely", 0, 20, 2000, 70, 130},
                    DrawCase{"negativeWeightNever", -1, 20, 200, 0, 0},
                    // A range of 1 (the most tasks a level can make) starts every drawn task.
                    DrawCase{"weight0of1Always", 0, 1, 100, 100, 100},
                    // A hand-made line's range of 0 or below counts as 1 rather than dividing by 0.
                    DrawCase{"rangeZeroCountsAsOne", 0, 0, 100, 100, 100},
                    DrawCase{"negativeRangeCountsAsOne", 0, -4, 100, 100, 100}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// With weight 19 of 20 any draw starts the task, and the press ends it at once, so the gaps come
// from the pause alone: after a start at second 1 the next can come at 1 + 5 = 6, then at 11 and
// 16.
TEST_F(ReactionTest, AStartedTaskHoldsOffTheNextDrawForThePause) {
    onlyTasks(-1, -1, 19, -1, 20, 5.0f);
    enter();
    std::vector<int> startedAt;
    for (int second = 1; second <= 16; ++second) {
        const int before = host().starts[kButton];
        condition().UpdateCondition(1.0f);
        if (host().starts[kButton] > before) {
            startedAt.push_back(second);
            pressPushButton();
        }
    }
    EXPECT_EQ(startedAt, (std::vector<int>{1, 6, 11, 16}));
    EXPECT_EQ(condition().GetDrawRange(), 20);
}

// The button task starts at second 1 and its pause would last until second 6, yet start-off comes
// after 2 s of standing, at second 3. It has no weight in onlyTasks because standing brings it,
// not the draw.
TEST_F(ReactionTest, StandingTwoSecondsStartsStartOffDespiteThePauseAndStopsOtherDraws) {
    onlyTasks(-1, -1, 19, -1, 20, 5.0f);
    enter();
    condition().UpdateCondition(1.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::Buttons));
    pressPushButton();
    host().speed = 0;
    run(1.9f);
    EXPECT_FALSE(condition().IsTaskActive(Target::DriveFurther)) << "not before 2 s of standing";
    run(0.1f);
    EXPECT_TRUE(condition().IsTaskActive(Target::DriveFurther)) << "the pause does not hold it off";
    EXPECT_EQ(host().shownSlots[kStartOff], 1);

    // While the loco stands, start-off runs out and comes again, and nothing else is drawn.
    run(10.0f);
    EXPECT_EQ(host().starts[kButton], 1);
    EXPECT_GE(host().starts[kStartOff], 4);
    EXPECT_TRUE(condition().IsTaskActive(Target::DriveFurther));

    host().speed = 50;
    run(0.1f);
    EXPECT_FALSE(condition().IsTaskActive(Target::DriveFurther));
    EXPECT_LT(condition().GetStandstillTimer(), 0.0f) << "its success ends the standstill";
    // Six seconds outlast the pause of 5 s and leave time for a draw.
    run(6.0f);
    EXPECT_GE(host().starts[kButton], 2) << "draws go on once the loco moves";
}

// 30 km/h is neither standing nor fast enough to fulfil start-off, so the task runs out while the
// loco moves. The standstill timer must then fall below its limit, or the block on other draws
// would stay.
TEST_F(ReactionTest, StartingOffTooSlowlyDoesNotKeepTheDrawsBlocked) {
    onlyTasks(-1, -1, 19, -1);
    enter();
    host().speed = 0;
    run(2.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::DriveFurther));
    pressPushButton();
    host().speed = 30;
    run(3.2f);
    ASSERT_FALSE(condition().IsTaskActive(Target::DriveFurther)) << "30 km/h is not starting off";
    EXPECT_LT(condition().GetStandstillTimer(), DrivingReactionCondition::kStandstillSeconds);
    // The count starts again here so that only draws after the failed start-off are seen.
    host().starts[kButton] = 0;
    run(2.0f);
    EXPECT_GE(host().starts[kButton], 1);
}

class StationTarget : public ReactionTest, public testing::WithParamInterface<RailroadTriggerPosition> {};

// The last report is put into the game state, where the draw of the target finds it. Each trial
// enters anew to get a fresh target; 60 trials make it all but certain that both remaining
// stations turn up. The shown image carries the target's number, so 2 gives icon_2_sw.png.
TEST_P(StationTarget, IsNeverTheDetectorLastReported) {
    onlyTasks(19, -1, -1, -1);
    DetectorData::Owned report = DetectorData::create();
    report->SetPosition(GetParam());
    report->SetOccupied(true);
    GOD::Instance()->DetectorNotification(report.get());
    std::set<int> targets;
    for (int trial = 0; trial < 60; ++trial) {
        enter();
        condition().UpdateCondition(1.0f);
        ASSERT_TRUE(condition().IsTaskActive(Target::ReachTrigger));
        targets.insert(condition().GetTargetStation());
        EXPECT_EQ(host().stationImage, "icon_" + std::to_string(condition().GetTargetStation()) + "_sw.png");
    }
    EXPECT_EQ(targets.count(GetParam()), 0u);
    EXPECT_EQ(targets.size(), 2u) << "the two other stations of A, B and C";
}

INSTANTIATE_TEST_SUITE_P(LastReports, StationTarget,
                         testing::Values(RailroadTriggerPositionA, RailroadTriggerPositionB,
                                         RailroadTriggerPositionC));

// Arriving opens the stop window, and standing about 1.1 s later is well within its 3 s. Three
// points mean that at least two thirds of the task's own time were left.
TEST_F(ReactionTest, TheStationIsDoneByStoppingOnItWithinThePrecisionTime) {
    listenForPoints();
    onlyTasks(19, -1, -1, -1);
    host().state.precision = 3.0f;
    enter();
    condition().UpdateCondition(1.0f);
    const auto target = static_cast<RailroadTriggerPosition>(condition().GetTargetStation());
    run(2.0f);
    EXPECT_FALSE(host().precisionVisible) << "no stop window before arriving";
    host().occupancy[target] = true;
    run(0.1f);
    EXPECT_TRUE(host().precisionVisible);
    run(1.0f);
    host().speed = 0;
    run(0.1f);
    EXPECT_FALSE(condition().IsTaskActive(Target::ReachTrigger));
    EXPECT_FALSE(host().precisionVisible);
    EXPECT_EQ(earnedPoints, (std::vector<int>{3}));
}

// The speed is never set to 0, so the window of 1 s runs out. The limit itself still counts as in
// time; the task fails in a frame after it.
TEST_F(ReactionTest, TheStationFailsWhenTheLocoDoesNotStandWithinThePrecisionTime) {
    onlyTasks(19, -1, -1, -1);
    host().state.precision = 1.0f;
    enter();
    condition().UpdateCondition(1.0f);
    host().occupancy[static_cast<std::size_t>(condition().GetTargetStation())] = true;
    run(1.0f);
    EXPECT_TRUE(condition().IsTaskActive(Target::ReachTrigger)) << "it runs out in the next frame";
    run(0.2f);
    EXPECT_FALSE(condition().IsTaskActive(Target::ReachTrigger));
    EXPECT_EQ(playedEffects("detector_negativ.mp3"), 1);
}

struct CrankCase {
    const char* name;
    std::vector<float> turns;
    bool done;
};

class CrankTurns : public ReactionTest, public testing::WithParamInterface<CrankCase> {};

TEST_P(CrankTurns, NeedMoreThanOneWholeTurnOneWay) {
    onlyTasks(-1, -1, 19, -1);
    host().offeredButton = ReactionButtonViewController::Crank;
    enter();
    condition().UpdateCondition(1.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::Buttons));
    for (float degrees : GetParam().turns) {
        turnCrank(degrees);
    }
    EXPECT_EQ(!condition().IsTaskActive(Target::Buttons), GetParam().done);
}

// Turns are added with their sign and the sum must pass 360 by a whole degree either way: 360.9 is
// too little, 361 and -361 are enough. With a turn back, 300 - 100 + 160 = 360 fails and 300 - 100
// + 162 = 362 succeeds.
INSTANTIATE_TEST_SUITE_P(
    Turns, CrankTurns,
    testing::Values(CrankCase{"oneTurnIsNotEnough", {180.0f, 180.0f}, false},
                    CrankCase{"aFractionOfADegreeMoreIsNotEnough", {360.9f}, false},
                    CrankCase{"aDegreeMoreIsEnough", {200.0f, 161.0f}, true},
                    CrankCase{"counterClockwiseCountsToo", {-200.0f, -161.0f}, true},
                    CrankCase{"backAndForthCancelsOut", {300.0f, -300.0f, 300.0f, -300.0f}, false},
                    CrankCase{"aTurnBackIsTakenOff", {300.0f, -100.0f, 160.0f}, false},
                    CrankCase{"andMadeUpAgain", {300.0f, -100.0f, 162.0f}, true}),
    [](const testing::TestParamInfo<CrankCase>& info) { return std::string(info.param.name); });

// Only the gear is lit. Two full crank turns would be plenty for a lit crank, but here they and
// the push button change nothing, and the gear's own message counts only once the task has
// started.
TEST_F(ReactionTest, OnlyTheLitControlDoesTheButtonTask) {
    onlyTasks(-1, -1, 19, -1);
    host().offeredButton = ReactionButtonViewController::Gear;
    enter();
    pressPushButton();
    turnCrank(720.0f);
    post(DrivingReactionCondition::kGearValueChanged, engine::BoolValue::create(false));
    EXPECT_EQ(host().starts[kButton], 0) << "nothing to do before the task";
    condition().UpdateCondition(1.0f);
    pressPushButton();
    turnCrank(720.0f);
    EXPECT_TRUE(condition().IsTaskActive(Target::Buttons));
    post(DrivingReactionCondition::kGearValueChanged, engine::BoolValue::create(false));
    EXPECT_FALSE(condition().IsTaskActive(Target::Buttons));
    EXPECT_FALSE(host().panelShown);
}

// The task lasts 6 s. After 5.9 s it is still active with 0.1 / 6, about 0.017, of the bar left;
// 0.2 s later it has failed and the four attempts are three.
TEST_F(ReactionTest, WithNoControlOnThePanelTheButtonTaskCanOnlyRunOut) {
    onlyTasks(-1, -1, 19, -1);
    host().state.showReactionButton0 = host().state.showReactionButton1 = host().state.showReactionButton2 =
        false;
    host().offeredButton = ReactionButtonViewController::None;
    playGame(1, 4);
    enter();
    condition().UpdateCondition(1.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::Buttons));
    EXPECT_TRUE(host().panelShown);
    pressPushButton();
    turnCrank(720.0f);
    post(DrivingReactionCondition::kGearValueChanged, engine::BoolValue::create(false));
    run(5.9f);
    EXPECT_TRUE(condition().IsTaskActive(Target::Buttons));
    EXPECT_NEAR(host().percentages[kButton], 0.1f / 6.0f, 0.01f) << "the panel's bar shows the time left";
    run(0.2f);
    EXPECT_FALSE(condition().IsTaskActive(Target::Buttons));
    EXPECT_EQ(host().shownAttempts, (std::vector<int>{3}));
}

struct PointsCase {
    float remaining;
    float limit;
    int points;
};

class TaskPoints : public testing::TestWithParam<PointsCase> {};

TEST_P(TaskPoints, ThreeTwoOrOneByTheThirdOfTheTimeLeft) {
    EXPECT_EQ(
        DrivingReactionCondition::PointsForDrivingReactionTarget(GetParam().remaining, GetParam().limit),
        GetParam().points);
}

// For a limit of 6 s the steps are at 4 and 2 s, and each border belongs to the higher score: 4
// gives 3, 3.99 gives 2. A third of 21 s must also score 2 despite rounding, and only a negative
// rest gives 0.
INSTANTIATE_TEST_SUITE_P(Thirds, TaskPoints,
                         testing::Values(PointsCase{6.0f, 6.0f, 3}, PointsCase{4.0f, 6.0f, 3},
                                         PointsCase{3.99f, 6.0f, 2}, PointsCase{2.0f, 6.0f, 2},
                                         PointsCase{7.0f, 21.0f, 2}, PointsCase{1.99f, 6.0f, 1},
                                         PointsCase{0.0f, 6.0f, 1}, PointsCase{-0.1f, 6.0f, 0}));

TEST_F(ReactionTest, ATaskDoneWithAThirdOfItsTimeLeftEarnsTwoAndWithNoneLeftFails) {
    listenForPoints();
    onlyTasks(-1, -1, 19, -1);
    enter();
    condition().UpdateCondition(1.0f);
    // Four of the 6 s pass, which leaves 2 s, exactly a third, and so two points.
    condition().UpdateCondition(4.0f);
    pressPushButton();
    EXPECT_EQ(earnedPoints, (std::vector<int>{2}));

    condition().UpdateCondition(1.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::Buttons));
    EXPECT_EQ(playedEffects("detector_negativ.mp3"), 0);
    // The whole limit passes in one step. PointsForDrivingReactionTarget would still give 1 for a
    // rest of 0, but the update has already failed the task.
    condition().UpdateCondition(6.0f);
    EXPECT_EQ(playedEffects("detector_negativ.mp3"), 1);
    EXPECT_EQ(earnedPoints, (std::vector<int>{2})) << "no points when no time is left";
}

// The hold starts at 0 again when the speed drops to 99. Without that, 0.6 + 0.9 s would already
// be enough; so the task ends only when 0.9 + 0.3 s pass the full second.
TEST_F(ReactionTest, TopSpeedMustBeHeldForASecond) {
    listenForPoints();
    onlyTasks(-1, -1, -1, 19);
    enter();
    condition().UpdateCondition(1.0f);
    ASSERT_TRUE(condition().IsTaskActive(Target::MaximumSpeed));
    host().speed = 100;
    run(0.6f);
    host().speed = 99;
    run(0.1f);
    host().speed = 100;
    run(0.9f);
    EXPECT_TRUE(condition().IsTaskActive(Target::MaximumSpeed)) << "the dip started the hold again";
    run(0.3f);
    EXPECT_FALSE(condition().IsTaskActive(Target::MaximumSpeed));
    EXPECT_EQ(earnedPoints.size(), 1u);
}

// Both tasks would start whenever drawn, so the speed alone decides: at 100 top speed is already
// reached, at 0 there is nothing to stop. The loco stands only 1.1 s here, less than the 2 s after
// which start-off would hold off the draw.
TEST_F(ReactionTest, FullStopIsOfferedOnlyToAMovingLocoAndTopSpeedOnlyBelowIt) {
    onlyTasks(-1, 19, -1, 19);
    host().speed = 100;
    enter();
    condition().UpdateCondition(1.0f);
    EXPECT_TRUE(condition().IsTaskActive(Target::FullBreak));
    EXPECT_FALSE(condition().IsTaskActive(Target::MaximumSpeed));
    host().speed = 0;
    condition().UpdateCondition(0.1f);
    EXPECT_FALSE(condition().IsTaskActive(Target::FullBreak));
    condition().UpdateCondition(1.0f);
    EXPECT_TRUE(condition().IsTaskActive(Target::MaximumSpeed));
}

// At speed 50 all three tasks can be offered, and each one-second step starts one of them. Their
// order is random, hence the sorting; the third shows as 3, while GetSlotOwner knows the two real
// slots as 0 and 1.
TEST_F(ReactionTest, TwoSlotsAreHandedOutAndFreedAndAThirdTaskShowsWithoutOne) {
    onlyTasks(19, 19, -1, 19);
    host().speed = 50;
    enter();
    for (int tick = 0; tick < 3; ++tick) {
        condition().UpdateCondition(1.0f);
    }
    std::vector<int> slots;
    for (const auto& [task, slot] : host().shownSlots) {
        slots.push_back(slot);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3}));
    const int first = condition().GetSlotOwner(0);
    ASSERT_GE(first, 0);
    EXPECT_GE(condition().GetSlotOwner(1), 0);
    host().speed = 0;
    condition().UpdateCondition(0.1f);
    EXPECT_EQ(condition().GetSlotOwner(0) == kStation || condition().GetSlotOwner(1) == kStation, true)
        << "the station task keeps its slot";
}

struct LossCase {
    const char* name;
    int mode;
    int attempts;
    int failuresToLose;
    const char* reason;
};

class LivesRunOut : public ReactionTest, public testing::WithParamInterface<LossCase> {};

// Each failure takes one second for the draw and 6 s to run out. The game ends with its third lost
// attempt, the story after five failures, and the loss must be reported at the last one, not
// before.
TEST_P(LivesRunOut, LoseTheStateWithTheReasonOfTheMode) {
    const LossCase& c = GetParam();
    if (c.mode == 0) {
        play(0);
    } else {
        playGame(1, c.attempts);
    }
    onlyTasks(-1, -1, 19, -1);
    enter();
    for (int failure = 1; failure <= c.failuresToLose; ++failure) {
        condition().UpdateCondition(1.0f);
        ASSERT_TRUE(condition().IsTaskActive(Target::Buttons));
        condition().UpdateCondition(6.0f);
        EXPECT_EQ(host().lostReasons.size(), failure == c.failuresToLose ? 1u : 0u)
            << "after failure " << failure;
    }
    ASSERT_EQ(host().lostReasons.size(), 1u);
    EXPECT_EQ(host().lostReasons[0], Localization::Instance()->Localize(c.reason));
    condition().UpdateCondition(8.0f);
    EXPECT_EQ(host().lostReasons.size(), 1u) << "a lost step stays quiet";
}

INSTANTIATE_TEST_SUITE_P(Modes, LivesRunOut,
                         testing::Values(LossCase{"singleGame", 1, 3, 3, "lost_due_to_no_more_lives"},
                                         LossCase{"story", 0, 0, 5, "try_it_again"}),
                         [](const testing::TestParamInfo<LossCase>& info) {
                             return std::string(info.param.name);
                         });

// After the exit a press no longer reaches the condition, so the task that it would have finished
// stays active.
TEST_F(ReactionTest, TheObserversGoWhenTheStepExits) {
    onlyTasks(-1, -1, 19, -1);
    enter();
    condition().UpdateCondition(1.0f);
    condition().OnExitCondition();
    pressPushButton();
    EXPECT_TRUE(condition().IsTaskActive(Target::Buttons));
}

} // namespace
