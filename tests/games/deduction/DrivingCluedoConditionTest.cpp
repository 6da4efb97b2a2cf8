#include "tests/driving/DrivingFixture.h"
#include "tests/driving/FakeDrivingHost.h"

#include "games/detective/deduction/CluedoStationOpener.h"
#include "games/detective/deduction/DrivingCluedoCondition.h"
#include "link/LocoDataProcessor.h"

#include <memory>
#include <vector>

namespace {

// The scene's stations as the stop step sees them: which were opened, and whether one is open.
class RecordingStations : public CluedoStationOpener {
public:
    bool IsStationVisible() const override { return open; }
    // Marks the station as open as well as recording it, because the step asks IsStationVisible
    // before it accepts another arrival.
    void OpenStation(RailroadTriggerPosition position) override {
        opened.push_back(position);
        open = true;
    }

    bool open = false;
    std::vector<RailroadTriggerPosition> opened;
};

class DrivingCluedoConditionTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        // The driving tests' pictures: the precision bar of the host needs them.
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(RAILPLAY_TEST_DATA) + "/../../driving/data/images"});
        m_host = std::make_unique<FakeDrivingHost>();
        // The time in seconds allowed for stopping; the late stop below waits 2.1 seconds to get
        // just past it. It is set before the step is entered.
        m_host->state.precision = 2.0f;
        m_condition = DrivingCluedoCondition::create(nullptr, m_host.get(), &stations);
        // Keeps the condition alive beyond its creation; the matching release is in TearDown.
        m_condition->retain();
        m_condition->OnEnterCondition();
    }
    void TearDown() override {
        // Released before the host is destroyed, because the condition was created with a plain
        // pointer to that host.
        m_condition->release();
        m_host.reset();
        DrivingFixture::TearDown();
    }

    void arrive(RailroadTriggerPosition position) { m_host->Report(*m_condition, position, true); }
    void leave(RailroadTriggerPosition position) { m_host->Report(*m_condition, position, false); }
    void drive() {
        m_host->processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true,
                                               false);
    }
    void brake() {
        m_host->processor().speedControlAction(LocoDataProcessor::kActionBrake, 1.0f, nullptr, true, false);
    }
    void update(float seconds) {
        // Runs whole frames until the time is reached, so update(kFrame) is exactly one frame and
        // other durations are rounded up to the next frame.
        for (float t = 0; t < seconds; t += kFrame) {
            m_condition->UpdateCondition(kFrame);
        }
    }

    RecordingStations stations;
    std::unique_ptr<FakeDrivingHost> m_host;
    DrivingCluedoCondition* m_condition = nullptr;
};

TEST_F(DrivingCluedoConditionTest, StoppingInTimeOpensTheStationOnce) {
    arrive(RailroadTriggerPositionB);
    EXPECT_TRUE(m_condition->IsInStopPhase());
    EXPECT_TRUE(m_host->precisionVisible);
    EXPECT_EQ(playCount("detector_enter.mp3"), 1);
    // The loco was never set in motion, so a single frame is enough to recognise the stop.
    update(kFrame);
    ASSERT_EQ(stations.opened, std::vector<RailroadTriggerPosition>{RailroadTriggerPositionB});
    EXPECT_EQ(playCount("ding.mp3"), 1);
    EXPECT_FALSE(m_host->precisionVisible);
    EXPECT_EQ(m_condition->GetLastVisitedPosition(), RailroadTriggerPositionB);
    EXPECT_EQ(m_host->pops, 0) << "the step never ends by itself";
}

TEST_F(DrivingCluedoConditionTest, TheStationJustVisitedOpensAgainOnlyAfterAnotherOne) {
    arrive(RailroadTriggerPositionB);
    update(kFrame);
    // Stands for the player closing the station. Without it the next arrival would be ignored
    // because a station is open, and the test would not show the rule about the last visited one.
    stations.open = false;
    leave(RailroadTriggerPositionB);
    arrive(RailroadTriggerPositionB);
    update(1.0f);
    EXPECT_EQ(stations.opened.size(), 1u);
    // The visit to C replaces B as the last station, so the next arrival at B opens again and the
    // record reads B, C, B.
    arrive(RailroadTriggerPositionC);
    update(kFrame);
    stations.open = false;
    arrive(RailroadTriggerPositionB);
    update(kFrame);
    EXPECT_EQ(stations.opened,
              (std::vector<RailroadTriggerPosition>{RailroadTriggerPositionB, RailroadTriggerPositionC,
                                                    RailroadTriggerPositionB}));
}

TEST_F(DrivingCluedoConditionTest, ArrivalsWhileAStationIsOpenOrReportsOfLeavingStartNothing) {
    stations.open = true;
    arrive(RailroadTriggerPositionD);
    EXPECT_FALSE(m_condition->IsInStopPhase());
    stations.open = false;
    leave(RailroadTriggerPositionE);
    EXPECT_FALSE(m_condition->IsInStopPhase());
    // Time passes after both ignored reports, to show that neither of them opens a station with a
    // delay.
    update(1.0f);
    EXPECT_TRUE(stations.opened.empty());
}

TEST_F(DrivingCluedoConditionTest, StoppingLaterThanThePrecisionAsksNothing) {
    // The loco has to be moving when it arrives; otherwise the first frame would already count as
    // a stop.
    drive();
    update(1.0f);
    arrive(RailroadTriggerPositionC);
    update(2.1f);
    EXPECT_FALSE(m_condition->IsInStopPhase());
    EXPECT_FALSE(m_host->precisionVisible);
    // The loco comes to rest only now, after the phase has ended, and this late stop must not open
    // the station.
    brake();
    update(3.0f);
    EXPECT_TRUE(stations.opened.empty());
    // Coming back to the same station does not count: another one must come first.
    leave(RailroadTriggerPositionC);
    arrive(RailroadTriggerPositionC);
    update(kFrame);
    EXPECT_TRUE(stations.opened.empty());
}

} // namespace
