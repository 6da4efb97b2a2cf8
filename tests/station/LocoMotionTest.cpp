/*
 * Drives the simulated loco by speed commands and checks its velocity and position over time. The
 * fixture starts the first shipped layout and registers a client; each test then sends a command
 * and steps the station's clock by hand, so no real time passes for the motion. Expected speeds
 * are shares of one top speed. Changes of speed follow a ramp, so a test must run long enough
 * before it reads a settled value.
 */
#include "StationFixture.h"

#include "station/Train.h"

#include <cmath>

namespace station_test {

namespace {

// 300 scale km/h at step 126 on a 1:87 layout.
constexpr double kTopSpeed = 300.0 / 3.6 / 87.0;

class LocoMotionTest : public StationFixture {
protected:
    void SetUp() override {
        start(shipped(0));
        registerClient();
    }
    void run(double seconds) {
        // Rounding keeps a product that lands just below a whole number from losing a step.
        for (int i = 0; i < std::lround(seconds * 100.0); ++i) {
            station->step(0.01);
        }
    }
};

TEST_F(LocoMotionTest, SpeedStepGivesItsShareOfTheTopSpeed) {
    struct Case {
        int step;
        double speed;
    };
    for (const Case& speedCase :
         {Case{126, kTopSpeed}, Case{63, kTopSpeed / 2.0}, Case{1, kTopSpeed / 126.0}}) {
        // The loco is not reset between cases, so each one starts from the speed before it. Three
        // seconds are enough for the ramp to finish.
        SCOPED_TRACE(speedCase.step);
        drive(speedCase.step, true);
        run(3.0);
        EXPECT_NEAR(station->velocity(), speedCase.speed, 1e-9);
    }
}

TEST_F(LocoMotionTest, StandsStillAtStepZero) {
    drive(0, true);
    const double before = station->position();
    run(2.0);
    EXPECT_EQ(station->position(), before);
    EXPECT_EQ(station->velocity(), 0.0);
}

TEST_F(LocoMotionTest, StopsFromTopSpeedInAboutOneAndAHalfSeconds) {
    drive(126, true);
    run(3.0);
    ASSERT_NEAR(station->velocity(), kTopSpeed, 1e-9);
    const double braking = station->position();
    drive(0, true);
    run(0.75);
    // A full ramp takes about 1.5 s, so 0.75 s leaves half the speed. At 1.45 s the loco still
    // creeps, and at 1.51 s it stands.
    EXPECT_NEAR(station->velocity(), kTopSpeed / 2.0, 0.01);
    run(0.70);
    EXPECT_GT(station->velocity(), 0.0);
    run(0.06);
    EXPECT_EQ(station->velocity(), 0.0);
    EXPECT_EQ(station->speedStep(), 0);
    // Even braking: the loco covers half the distance it would have covered at full speed.
    EXPECT_NEAR(station->position() - braking, kTopSpeed * station::Train::kRampSeconds / 2.0, 0.01);
}

TEST_F(LocoMotionTest, SpeedsUpWithTheSameInertia) {
    drive(126, true);
    run(1.0);
    // After 1.0 s of a 1.5 s ramp the loco has reached two thirds of its top speed.
    EXPECT_NEAR(station->velocity(), kTopSpeed / 1.5, 0.01);
    run(0.55);
    EXPECT_NEAR(station->velocity(), kTopSpeed, 1e-9);
}

TEST_F(LocoMotionTest, ReversingBrakesThenTravelsBackward) {
    drive(63, true);
    run(2.0);
    drive(63, false);
    // From half speed forward to half speed backward is a change of one whole top speed, about 1.5
    // s. After 0.5 s a sixth of the top speed is still left in the old direction.
    run(0.5);
    EXPECT_GT(station->velocity(), 0.0);
    run(2.0);
    EXPECT_NEAR(station->velocity(), -kTopSpeed / 2.0, 1e-9);
    const double before = station->position();
    run(0.5);
    EXPECT_LT(station->position(), before);
}

TEST_F(LocoMotionTest, EmergencyStopHaltsAtOnce) {
    drive(126, true);
    run(2.0);
    exchange({hex("0A 00 40 00 E4 13 00 03 81 75")});
    EXPECT_EQ(station->velocity(), 0.0);
    // The second run shows that the earlier step 126 does not speed the loco up again.
    run(1.0);
    EXPECT_EQ(station->velocity(), 0.0);
}

TEST_F(LocoMotionTest, OtherAddressesDriveNothing) {
    exchange({driveCommand(100, true, 5)});
    run(1.0);
    EXPECT_EQ(station->velocity(), 0.0);
    EXPECT_EQ(station->speedStep(), 0);
    // The command is still kept for its own address; it just does not reach the loco on the track.
    EXPECT_EQ(station->loco(5).speedStep, 100);
}

// Both runs last 5 s: 300 frames of 1/60 s and 50 of 0.1 s. The results are compared exactly, so
// how the owner cuts up time must not leave even a rounding difference.
TEST_F(LocoMotionTest, SameStepsGiveTheSamePositionWhateverTheFrameLength) {
    drive(100, true);
    for (int i = 0; i < 300; ++i) {
        station->step(1.0 / 60.0);
    }
    const double firstPosition = station->position();
    const double firstTime = station->time();
    start(shipped(0));
    registerClient();
    drive(100, true);
    for (int i = 0; i < 50; ++i) {
        station->step(0.1);
    }
    EXPECT_EQ(station->time(), firstTime);
    EXPECT_EQ(station->position(), firstPosition);
}

} // namespace
} // namespace station_test
