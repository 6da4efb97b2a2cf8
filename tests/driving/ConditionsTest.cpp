/*
 * Runs the driving conditions one at a time against a fake host: listening for detector reports,
 * the countdown, reaching a target in time, the computer's own drives and idling. A test enters a
 * condition, feeds it reports and frame times, and then reads pops, lost reasons, loco commands
 * and visible controls from the host. The last report and the direction are kept outside the host,
 * so tables that reuse one host reset what their rows depend on before entering or reporting.
 */
#include "DrivingFixture.h"
#include "FakeDrivingHost.h"

#include "content/Localization.h"
#include "driving/conditions/AIDriveToNextPositionCondition.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/conditions/IdleCondition.h"
#include "driving/conditions/ReachPositionCondition.h"
#include "engine/render/Label.h"

#include <memory>
#include <vector>

namespace {

// Owns the host and one reference to each kept condition. Tests create conditions through keep()
// and reach the host through host(), which is valid from the end of SetUp() until TearDown().
class ConditionsTest : public DrivingFixture {
protected:
    // Keeps a condition alive for the test, as the scene's queue would.
    template <typename T> T* keep(T* condition) {
        condition->retain();
        m_kept.push_back(condition);
        return condition;
    }
    // The conditions were given a pointer to the host, so their references are returned before the
    // host is destroyed, and the base class clears the director and pools last.
    void TearDown() override {
        for (BaseCondition* condition : m_kept) {
            condition->release();
        }
        m_kept.clear();
        m_host.reset();
        DrivingFixture::TearDown();
    }

    // Built after the fixture has put the test pictures on the search paths.
    FakeDrivingHost& host() { return *m_host; }
    void SetUp() override {
        DrivingFixture::SetUp();
        m_host = std::make_unique<FakeDrivingHost>();
    }

private:
    std::unique_ptr<FakeDrivingHost> m_host;
    std::vector<BaseCondition*> m_kept;
};

// A condition that lists the reports it hears.
class ListeningCondition : public BaseCondition {
public:
    using BaseCondition::BaseCondition;
    // Records the report without calling the base class, so what IsTriggerCOccupied() returns
    // later cannot depend on the base handler having run.
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override {
        heard.emplace_back(position, occupied);
    }
    std::vector<std::pair<RailroadTriggerPosition, bool>> heard;
};

TEST_F(ConditionsTest, EntryReportsEveryDetectorOnceInOrder) {
    // One occupied detector in the middle shows that entry passes on the real state of each
    // position and not a fixed value.
    host().occupancy[RailroadTriggerPositionC] = true;
    ListeningCondition* condition = keep(engine::createAutoreleased<ListeningCondition>(scene(), &host()));
    condition->OnEnterCondition();
    const std::vector<std::pair<RailroadTriggerPosition, bool>> expected = {
        {RailroadTriggerPositionA, false},
        {RailroadTriggerPositionB, false},
        {RailroadTriggerPositionC, true},
        {RailroadTriggerPositionD, false},
        {RailroadTriggerPositionE, false}};
    EXPECT_EQ(condition->heard, expected);
    EXPECT_TRUE(condition->IsTriggerCOccupied());

    // Created without a host and not entered, so the question about C has to cope with a null
    // host.
    ListeningCondition* alone = keep(engine::createAutoreleased<ListeningCondition>(scene(), nullptr));
    EXPECT_FALSE(alone->IsTriggerCOccupied()) << "without a driving scene nothing is occupied";
}

TEST_F(ConditionsTest, CountdownFramesShowShrinkingDigitsAndEndBelowZero) {
    host().AddTarget(RailroadTriggerPositionB);
    CountdownCondition* countdown = keep(CountdownCondition::create(scene(), &host()));
    countdown->OnEnterCondition();
    EXPECT_EQ(playCount("count_down.mp3"), 1);
    EXPECT_TRUE(host().controlsVisible);
    EXPECT_EQ(host().GetNextGoalViewController()->GetGoalSprites().size(), 1u);
    EXPECT_EQ(countdown->GetLabel()->getParent(), scene());

    // The digit is the remaining time rounded up, and the font size is 150 times the fraction of
    // the running second. With 2.5 s left that is "3" at 0.5 * 150 = 75, and with 1.75 s left "2"
    // at 0.75 * 150 = 112.5. Once the time is below zero the label stays at "1" with size 8.
    const struct {
        float dt;
        const char* digit;
        float fontSize;
        int pops;
    } frames[] = {
        {0.5f, "3", 75.0f, 0},   // 2.5 left
        {0.75f, "2", 112.5f, 0}, // 1.75 left
        {0.99f, "1", 114.0f, 0}, // 0.76 left
        {1.5f, "1", 8.0f, 1},    // -0.74 left: the same frame ends it
    };
    for (const auto& frame : frames) {
        // Looked at before the frame is run, so the lever is shown to be off right up to the frame
        // that ends the countdown.
        EXPECT_FALSE(host().speedControlActive);
        countdown->UpdateCondition(frame.dt);
        EXPECT_EQ(countdown->GetLabel()->getString(), frame.digit) << frame.dt;
        EXPECT_NEAR(countdown->GetLabel()->getFontSize(), frame.fontSize, 0.01f) << frame.dt;
        EXPECT_EQ(host().pops, frame.pops) << frame.dt;
    }
    EXPECT_TRUE(host().speedControlActive);
    // A frame may still arrive after the end; popping again would also remove whatever condition
    // comes next in the queue.
    countdown->UpdateCondition(0.1f);
    EXPECT_EQ(host().pops, 1) << "no second pop";
    countdown->OnExitCondition();
    EXPECT_EQ(countdown->GetLabel(), nullptr);
}

TEST_F(ConditionsTest, CountdownEndingInsideTheLastSecondShowsOne) {
    CountdownCondition* countdown = keep(CountdownCondition::create(scene(), &host()));
    countdown->OnEnterCondition();
    // One long frame jumps from 3 s to -0.4 s left. The digits 3 and 2 are skipped, and the label
    // still ends on "1" at the smallest size instead of a zero or negative number.
    countdown->UpdateCondition(3.4f);
    EXPECT_EQ(countdown->GetLabel()->getString(), "1");
    EXPECT_FLOAT_EQ(countdown->GetLabel()->getFontSize(), 8.0f);
    EXPECT_EQ(host().pops, 1);
}

// Aims at the second of two targets, detector B, with 3 seconds allowed for stopping. The
// condition is entered in SetUp() while no detector is occupied, so it starts as not reached.
class ReachPositionTest : public ConditionsTest {
protected:
    void SetUp() override {
        ConditionsTest::SetUp();
        host().AddTarget(RailroadTriggerPositionA);
        host().AddTarget(RailroadTriggerPositionB);
        host().state.precision = 3.0f;
        m_reach = keep(ReachPositionCondition::create(scene(), &host(), *host().state.targets[1]));
        m_reach->OnEnterCondition();
    }
    // The loco runs at this step until the condition's frames have passed.
    void driveFor(float speedStep, float seconds) {
        // Raises the speed by repeated lever actions. The loop ends only when the processor gets
        // to the step, so the step has to be one the loco can reach.
        while (host().processor().getSpeed() < speedStep) {
            host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true,
                                                  false);
        }
        // Stops early once the round is won or lost, so no frames are sent to a finished
        // condition. With 0 seconds the loop does not run at all and the call just brings the loco
        // up to speed.
        for (float t = 0; t < seconds && host().pops == 0 && host().lostReasons.empty(); t += 0.1f) {
            m_reach->UpdateCondition(0.1f);
        }
    }

    ReachPositionCondition* m_reach = nullptr;
};

TEST_F(ReachPositionTest, EntryShowsThisTargetAndTheOnesAfterIt) {
    // The condition is for the last of the two targets, so one picture is left to show; the target
    // before it is not counted.
    EXPECT_EQ(host().GetNextGoalViewController()->GetGoalSprites().size(), 1u);
    m_reach->OnExitCondition();
    EXPECT_TRUE(host().GetNextGoalViewController()->GetGoalSprites().size() == 1u);
    EXPECT_FALSE(host().GetNextGoalViewController()->GetImageSlot()->isVisible());
    EXPECT_FALSE(host().precisionVisible);
}

TEST_F(ReachPositionTest, ArrivalsAndRepeatedReports) {
    // An arrival is an occupied report from B that does not repeat the report before it. B, B
    // plays the entry sound once, while B, A, B plays it twice because A came in between.
    const struct {
        const char* what;
        std::vector<std::pair<RailroadTriggerPosition, bool>> reports;
        bool reached;
        int enterSounds;
    } cases[] = {
        {"arrival", {{RailroadTriggerPositionB, true}}, true, 1},
        {"leaving is no arrival", {{RailroadTriggerPositionB, false}}, false, 0},
        {"another detector", {{RailroadTriggerPositionA, true}}, false, 0},
        {"repeat from the same detector",
         {{RailroadTriggerPositionB, true}, {RailroadTriggerPositionB, true}},
         true,
         1},
        {"again after another detector",
         {{RailroadTriggerPositionB, true},
          {RailroadTriggerPositionA, true},
          {RailroadTriggerPositionB, true}},
         true,
         2},
    };
    for (const auto& c : cases) {
        // This condition is not entered, so it hears no entry reports and the row's own reports
        // are the first ones to reach it.
        ReachPositionCondition* reach =
            keep(ReachPositionCondition::create(scene(), &host(), *host().state.targets[1]));
        // The last report outlives the row. Without this reset, the B left by one row would make
        // the first B of the next row look like a repeat.
        FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionNone, false);
        engine::AudioEngine::getInstance().clearRecordedCalls();
        for (const auto& report : c.reports) {
            host().Report(*reach, report.first, report.second);
        }
        EXPECT_EQ(reach->IsReached(), c.reached) << c.what;
        EXPECT_EQ(playCount("detector_enter.mp3"), c.enterSounds) << c.what;
    }
}

TEST_F(ReachPositionTest, ARepeatAfterAnotherDetectorRestartsTheStopTime) {
    host().Report(*m_reach, RailroadTriggerPositionB, true);
    driveFor(20, 1.0f);
    // Ten frames of 0.1 s at speed add up to about one second; the tolerance covers the rounding
    // of the summed floats.
    EXPECT_NEAR(m_reach->GetStopTime(), 1.0f, 0.01f);
    host().Report(*m_reach, RailroadTriggerPositionA, true);
    host().Report(*m_reach, RailroadTriggerPositionB, true);
    EXPECT_FLOAT_EQ(m_reach->GetStopTime(), 0.0f);
}

TEST_F(ReachPositionTest, StoppingInTimeWinsAndTooLateLoses) {
    // The limit is the precision of 3 seconds set in SetUp(), so 2.9 and 3.1 lie just on either
    // side of it.
    const struct {
        float stopAfter; // seconds at speed after the arrival, then the loco stands
        bool won;
    } cases[] = {{0.5f, true}, {2.9f, true}, {3.1f, false}};
    for (const auto& c : cases) {
        // The rows share one host, so pops, losses, total time, speed and sounds of the row before
        // are cleared first.
        host().pops = 0;
        host().lostReasons.clear();
        host().totalStoppingTime = 0;
        host().processor().StopLoco();
        engine::AudioEngine::getInstance().clearRecordedCalls();
        ReachPositionCondition* reach =
            keep(ReachPositionCondition::create(scene(), &host(), *host().state.targets[1]));
        reach->OnEnterCondition();
        FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionA, true);
        // The arrival comes before the loco gets up to speed, and no frame is run in between: a
        // frame with the loco standing on its target would win the round at once.
        host().Report(*reach, RailroadTriggerPositionB, true);
        EXPECT_TRUE(host().precisionVisible);
        while (host().processor().getSpeed() < 20) {
            host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true,
                                                  false);
        }
        float t = 0;
        // The 0.05 is half a frame and absorbs float rounding, so the number of frames is certain.
        // For 0.5 the loop runs at t = 0, 0.1, 0.2, 0.3 and 0.4, which makes five frames or 0.5 s.
        for (; t < c.stopAfter - 0.05f && host().lostReasons.empty(); t += 0.1f) {
            reach->UpdateCondition(0.1f);
        }
        host().processor().StopLoco();
        // A lost round gets no further frame. Otherwise this one shows the condition that the loco
        // stands, which is what wins the round.
        if (host().lostReasons.empty()) {
            reach->UpdateCondition(0.1f);
        }
        EXPECT_EQ(host().pops, c.won ? 1 : 0) << c.stopAfter;
        EXPECT_EQ(host().lostReasons.size(), c.won ? 0u : 1u) << c.stopAfter;
        EXPECT_EQ(playCount("ding.mp3"), c.won ? 1 : 0) << c.stopAfter;
        EXPECT_EQ(playCount("detector_negativ.mp3"), c.won ? 0 : 1) << c.stopAfter;
        if (c.won) {
            // Winning adds the stop time of this target to the host's total, which was set to 0
            // for the row, so the two have to match.
            EXPECT_NEAR(host().totalStoppingTime, reach->GetStopTime(), 1e-6);
        } else {
            EXPECT_EQ(host().lostReasons[0], Localization::Instance()->Localize("lost_due_to_precision"));
        }
    }
}

TEST_F(ReachPositionTest, PrecisionBarEmptiesWithTheStopTime) {
    host().Report(*m_reach, RailroadTriggerPositionB, true);
    driveFor(20, 0.0f);
    // 1.5 of the 3 allowed seconds are used up, which leaves 50 percent. The frame of length 0
    // that follows adds no stop time.
    m_reach->UpdateCondition(1.5f);
    m_reach->UpdateCondition(0.0f);
    EXPECT_NEAR(host().GetPrecisionViewController()->getPercentage(), 50.0f, 0.01f);
}

class AIDriveTest : public ConditionsTest {
protected:
    // Entry itself looks at the last report, the direction and the detectors, so a test has to set
    // these before calling this. The scene may be null, for a drive outside a driving scene.
    AIDriveToPositionCondition* enter(RailroadTriggerPosition target, DrivingConditionHost* drivingScene) {
        RailroadTrigger start;
        start.position = target;
        AIDriveToPositionCondition* drive =
            keep(AIDriveToPositionCondition::create(scene(), drivingScene, start));
        drive->OnEnterCondition();
        return drive;
    }
};

TEST_F(AIDriveTest, EntryHidesTheControlsStopsTheLocoAndShowsTheNotice) {
    host().controlsVisible = true;
    AIDriveToPositionCondition* drive = enter(RailroadTriggerPositionA, &host());
    EXPECT_FALSE(host().controlsVisible);
    ASSERT_FALSE(host().commands.empty());
    // The first command has to be a stop, so that the loco does not run on at the player's speed
    // when the computer takes over.
    EXPECT_EQ(host().commands.front().speed, 0);
    ASSERT_NE(drive->GetLabel(), nullptr);
    EXPECT_EQ(drive->GetLabel()->getString(), Localization::Instance()->Localize("loco_drives_to_start"));
    EXPECT_TRUE(host().GetNextGoalViewController()->GetImageSlot()->isVisible());

    // The entry's report from E pointed the loco backward: the first frame turns it, the next drives.
    drive->UpdateCondition(1.0f / 60);
    drive->UpdateCondition(1.0f / 60);
    EXPECT_FALSE(host().processor().getDirection());
    EXPECT_GT(host().processor().getSpeed(), 0.0f) << "the computer drives";
    EXPECT_EQ(host().pops, 0);

    drive->OnExitCondition();
    EXPECT_TRUE(host().controlsVisible);
    EXPECT_EQ(host().commands.back().speed, 0);
    EXPECT_EQ(drive->GetLabel(), nullptr);
}

TEST_F(AIDriveTest, LocoAlreadyOnTheStartEndsAtTheFirstFrameAfterStopping) {
    host().occupancy[RailroadTriggerPositionA] = true;
    // The loco is set moving before entry; otherwise the stop command checked below would prove
    // little.
    host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true, false);
    AIDriveToPositionCondition* drive = enter(RailroadTriggerPositionA, &host());
    EXPECT_TRUE(drive->IsReached());
    EXPECT_EQ(host().commands.back().speed, 0) << "stopped first";
    // Entry finds the target occupied and sets the reached flag, but the pop is left to the next
    // frame.
    drive->UpdateCondition(1.0f / 60);
    EXPECT_EQ(host().pops, 1);
}

TEST_F(AIDriveTest, LastReportDecidesReachedOrTheWayBack) {
    const struct {
        RailroadTriggerPosition lastPosition;
        bool lastOccupied;
        bool lastDirection;
        bool reached;
        bool direction;
    } cases[] = {
        {RailroadTriggerPositionA, true, true, true, false},
        {RailroadTriggerPositionA, false, false, false, true}, // left A backward: forward onto it again
        {RailroadTriggerPositionA, false, true, false, false},
        {RailroadTriggerPositionB, true, false, false, false}, // another detector: E's report turned it
    };
    for (const auto& c : cases) {
        // Both values are set before entry, because entry derives the reached flag and the way
        // back from them. If the loco left A while driving backward it has to go forward to
        // return, and the other way round.
        FakeDrivingHost::KeepAsLastReport(c.lastPosition, c.lastOccupied);
        GOD::Instance()->direction = c.lastDirection;
        AIDriveToPositionCondition* drive = enter(RailroadTriggerPositionA, &host());
        EXPECT_EQ(drive->IsReached(), c.reached) << c.lastPosition << c.lastOccupied << c.lastDirection;
        EXPECT_EQ(drive->GetDirection(), c.direction) << c.lastPosition << c.lastOccupied << c.lastDirection;
        drive->OnExitCondition();
    }
}

TEST_F(AIDriveTest, RoutingOnTheLargerLayouts) {
    using Reports = std::vector<std::pair<RailroadTriggerPosition, bool>>;
    // Entry's reports end with E, which points the loco backward. A row that expects true
    // therefore shows that its own report turned the loco, and "B changes nothing" means that it
    // stays backward.
    const struct {
        const char* what;
        int storyPackage;
        int storyId;
        RailroadTriggerPosition target;
        Reports reports;
        bool direction;
    } cases[] = {
        {"E turns the loco round", 0, 1, RailroadTriggerPositionA, {{RailroadTriggerPositionD, true}}, false},
        {"B sends it forward to D", 0, 3, RailroadTriggerPositionD, {{RailroadTriggerPositionB, true}}, true},
        {"C sends it back to D",
         1,
         4,
         RailroadTriggerPositionD,
         {{RailroadTriggerPositionB, true}, {RailroadTriggerPositionC, true}},
         false},
        {"small story: B changes nothing",
         0,
         2,
         RailroadTriggerPositionD,
         {{RailroadTriggerPositionB, true}},
         false},
        {"target A: B changes nothing",
         0,
         3,
         RailroadTriggerPositionA,
         {{RailroadTriggerPositionB, true}},
         false},
        {"other package", 2, 3, RailroadTriggerPositionD, {{RailroadTriggerPositionB, true}}, false},
        {"E after B",
         0,
         3,
         RailroadTriggerPositionE,
         {{RailroadTriggerPositionB, true}, {RailroadTriggerPositionE, false}},
         false},
    };
    for (const auto& c : cases) {
        // Routing depends on the package and the story as well as the target, so the story is in
        // place before the drive is entered.
        host().story().package = c.storyPackage;
        host().story().storyid = c.storyId;
        // Clears the report left by the row before, which would otherwise take part in choosing
        // the direction at entry.
        FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionNone, false);
        AIDriveToPositionCondition* drive = enter(c.target, &host());
        for (const auto& report : c.reports) {
            host().Report(*drive, report.first, report.second);
        }
        EXPECT_EQ(drive->GetDirection(), c.direction) << c.what;
        drive->OnExitCondition();
    }
}

TEST_F(AIDriveTest, OutsideADrivingSceneTheOwnerReadsTheFlag) {
    FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionNone, false);
    AIDriveToPositionCondition* drive = enter(RailroadTriggerPositionB, nullptr);
    EXPECT_EQ(drive->GetLabel(), nullptr);
    // Called directly, since there is no host here to pass the report on.
    drive->RailroadTriggerChanged(RailroadTriggerPositionB, true);
    drive->UpdateCondition(1.0f / 60);
    // Without a scene there is no queue to pop. The condition just sets its flag, and the owner
    // has to ask for it and end the drive.
    EXPECT_TRUE(drive->IsReached());
    EXPECT_EQ(host().pops, 0);
    drive->OnExitCondition();
}

TEST_F(AIDriveTest, LabelHidesAndComesBack) {
    AIDriveToPositionCondition* drive = enter(RailroadTriggerPositionA, &host());
    drive->SetLabelVisible(false);
    EXPECT_FALSE(drive->GetLabel()->isVisible());
    drive->SetLabelVisible(true);
    EXPECT_TRUE(drive->GetLabel()->isVisible());
    drive->OnExitCondition();
}

TEST_F(ConditionsTest, DriveToNextEndsAtAnyOccupiedReport) {
    // The drive ends on an occupied report from a detector of any position, or at once if the last
    // report before entry was occupied. None in the report column means that the row sends no
    // report of its own.
    const struct {
        bool lastOccupied;
        RailroadTriggerPosition report;
        bool occupied;
        int pops;
    } cases[] = {
        {true, RailroadTriggerPositionNone, false, 1},
        {false, RailroadTriggerPositionC, true, 1},
        {false, RailroadTriggerPositionC, false, 0},
    };
    for (const auto& c : cases) {
        host().pops = 0;
        // All detectors are free, so the reports made at entry cannot end the drive and the pop
        // depends on the row's values.
        host().occupancy = {};
        FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionB, c.lastOccupied);
        AIDriveToNextPositionCondition* drive =
            keep(AIDriveToNextPositionCondition::create(scene(), &host()));
        drive->OnEnterCondition();
        EXPECT_FALSE(host().controlsVisible);
        if (c.report != RailroadTriggerPositionNone) {
            host().Report(*drive, c.report, c.occupied);
        }
        drive->UpdateCondition(1.0f / 60);
        // Unlike the drive to a given position, this one goes forward, also after E has been
        // reported at entry.
        EXPECT_TRUE(host().processor().getDirection());
        EXPECT_EQ(host().pops, c.pops) << c.report;
        drive->OnExitCondition();
        EXPECT_TRUE(host().controlsVisible);
        EXPECT_EQ(host().commands.back().speed, 0);
    }
}

TEST_F(ConditionsTest, IdleLetsTheChildDriveAndNeverEnds) {
    IdleCondition* idle = keep(IdleCondition::create(scene(), &host()));
    idle->OnEnterCondition();
    // Far longer than a round's stop limit or the countdown, to show that time does not end this
    // condition.
    idle->UpdateCondition(100.0f);
    EXPECT_TRUE(host().speedControlActive);
    EXPECT_TRUE(host().controlsVisible);
    EXPECT_EQ(host().pops, 0);
}

} // namespace
