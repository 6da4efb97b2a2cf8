/*
 * Tests the speed lever, which turns a height in its slot into brake, neutral or drive and a value
 * from -1 to 1. Heights arrive directly through checkState, as touches through the dispatcher, or
 * from a wanted value through SetLeverValue. Action and value change at once, while the knob may
 * glide behind them, so tests step frames before they check where it came to rest. The knob stays
 * between 85 and 515, although the slot runs from 0 to 600.
 */
#include "tests/driving/DrivingFixture.h"

#include "driving/controls/SpeedController.h"

namespace {

// The test slot is 100 x 600: brake up to 288, neutral up to 312, drive above.
class SpeedControllerTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        m_lever = SpeedController::create();
        ASSERT_NE(m_lever, nullptr);
        // This is the middle of the slot, so its lower end lies at 384 - 300 = 84 in the scene;
        // slotPoint relies on the same numbers.
        m_lever->setPosition(900, 384);
        scene()->addChild(m_lever);
        step();
    }

    // A scene point at this height of the slot.
    static engine::Vec2 slotPoint(float y) { return engine::Vec2(900, 384 - 300 + y); }

    SpeedController* m_lever = nullptr;
};

struct Band {
    float y;
    int action;
    float value;
};

TEST_F(SpeedControllerTest, BandsAndValuesFollowTheSlotHeight) {
    // Both scales start at 288, the top of the brake band: braking is (y - 288) / 288 and driving
    // (y - 288) / 312. Height 144 gives -0.5, and 313 gives 25 / 312, so driving starts at about
    // 0.08 and not at 0. Heights above the slot count as its top, as 700 shows.
    const Band bands[] = {
        {0.0f, SpeedController::kActionBrake, -1.0f},
        {144.0f, SpeedController::kActionBrake, -0.5f},
        {288.0f, SpeedController::kActionBrake, 0.0f}, // exactly 48 %: brakes with nothing
        {300.0f, SpeedController::kActionNeutral, 0.0f},
        {312.0f, SpeedController::kActionNeutral, 0.0f}, // exactly 52 %: neutral
        {313.0f, SpeedController::kActionDrive, 25.0f / 312.0f},
        {600.0f, SpeedController::kActionDrive, 1.0f},
        {700.0f, SpeedController::kActionDrive, 1.0f},
    };
    for (const Band& band : bands) {
        m_lever->checkState(band.y);
        EXPECT_EQ(m_lever->GetAction(), band.action) << "y " << band.y;
        EXPECT_NEAR(m_lever->GetValue(), band.value, 1e-5) << "y " << band.y;
    }
}

TEST_F(SpeedControllerTest, LongSlideGlidesAndASecondOneWithinHalfASecondJumps) {
    m_lever->checkState(600.0f);
    EXPECT_TRUE(m_lever->IsAnimating());
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 300.0f) << "the knob glides, it does not jump";
    // Three frames are too few to finish the glide, so the knob must be found between its start at
    // 300 and its end at 515.
    step(3);
    const float gliding = m_lever->GetKnob()->getPositionY();
    EXPECT_GT(gliding, 300.0f);
    EXPECT_LT(gliding, 515.0f);

    m_lever->checkState(0.0f);
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 85.0f) << "clamped and placed at once";

    // Lets the half second pass, so that the next long slide glides again and does not jump.
    step(40);
    EXPECT_FALSE(m_lever->IsAnimating());
    m_lever->checkState(600.0f);
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 85.0f);
    step(60); // 430 units at 0.0003 s each
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 515.0f);
}

TEST_F(SpeedControllerTest, ShortMoveFollowsTheFingerDirectly) {
    // Only 50 units from the resting place at 300, which is short enough to set the knob without a
    // glide.
    m_lever->checkState(350.0f);
    EXPECT_FALSE(m_lever->IsAnimating());
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 350.0f);
}

TEST_F(SpeedControllerTest, ReleaseByTheTrackedFingerRollsOutAndGlidesHome) {
    dispatcher().dispatchTouchBegan(1, slotPoint(600));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionDrive);
    // The second finger lands far from the lever, so lifting it must not count as letting the
    // lever go.
    dispatcher().dispatchTouchBegan(2, engine::Vec2(100, 100));
    dispatcher().dispatchTouchEnded(2, engine::Vec2(100, 100));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionDrive) << "a finger that never touched the lever";

    // The knob has to reach 515 first; the way home is then 515 - 300 = 215 units.
    step(60);
    dispatcher().dispatchTouchEnded(1, slotPoint(600));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionNeutral);
    EXPECT_FLOAT_EQ(m_lever->GetValue(), 0.0f);
    step(60); // 215 units at 0.0004 s each
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 300.0f);
}

TEST_F(SpeedControllerTest, SlidingOffTheLeverKeepsTheLastValue) {
    dispatcher().dispatchTouchBegan(1, slotPoint(100));
    const float braking = m_lever->GetValue();
    // The slot reaches from x 850 to 950, so 500 is outside it. The height would read as neutral,
    // which shows that the point is ignored and not measured.
    dispatcher().dispatchTouchMoved(1, engine::Vec2(500, 384));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionBrake);
    EXPECT_FLOAT_EQ(m_lever->GetValue(), braking);
}

TEST_F(SpeedControllerTest, BlockedInputPutsAHeldLeverToNeutralAtTheNextTouch) {
    dispatcher().dispatchTouchBegan(1, slotPoint(600));
    step(60);
    GOD::Instance()->inputBlocked = true;
    dispatcher().dispatchTouchMoved(1, slotPoint(100));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionDrive) << "moves are ignored while blocked";
    // This touch is nowhere near the lever: while input is blocked, a new touch anywhere releases
    // it, even though the first finger is still down.
    dispatcher().dispatchTouchBegan(2, engine::Vec2(100, 100));
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionNeutral);
    step(60);
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 300.0f);
}

TEST_F(SpeedControllerTest, LeverValueIsReachedAsAHandWouldSetIt) {
    // A request of 0.01 would land at about 291, inside the neutral band, so the lever goes to the
    // lower edge of the drive band instead and reads 24 / 312. A request of 3.0 is cut to 1.0.
    const struct {
        float asked;
        int action;
        float value;
    } cases[] = {
        {-1.0f, SpeedController::kActionBrake, -1.0f}, {-0.5f, SpeedController::kActionBrake, -0.5f},
        {0.0f, SpeedController::kActionNeutral, 0.0f}, {0.5f, SpeedController::kActionDrive, 0.5f},
        {1.0f, SpeedController::kActionDrive, 1.0f},   {0.01f, SpeedController::kActionDrive, 24.0f / 312.0f},
        {3.0f, SpeedController::kActionDrive, 1.0f},
    };
    for (const auto& c : cases) {
        m_lever->SetLeverValue(c.asked);
        EXPECT_EQ(m_lever->GetAction(), c.action) << "value " << c.asked;
        EXPECT_NEAR(m_lever->GetValue(), c.value, 1e-4) << "value " << c.asked;
    }
}

// After a lost station the pushed lever reads neutral until the hand has been back to neutral or
// below; moving within the drive band does not free it.
TEST_F(SpeedControllerTest, HeldLeverDrivesAgainOnlyAfterNeutral) {
    struct Case {
        const char* name;
        float releaseAt; // slot height the hand goes to after the hold; below 0: stays in drive
        bool freed;
    };
    const Case cases[] = {
        {"higher in the drive band", 550.0f, false},
        {"through neutral", 300.0f, true},
        {"down to the brake", 100.0f, true},
    };
    for (const Case& leverCase : cases) {
        SCOPED_TRACE(leverCase.name);
        // Puts the lever well into the drive band, since a hold only takes effect on a lever that
        // is driving.
        m_lever->checkState(500.0f);
        m_lever->HoldUntilNeutral();
        EXPECT_TRUE(m_lever->IsHeldUntilNeutral());
        EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionNeutral);
        EXPECT_EQ(m_lever->GetValue(), 0.0f);
        m_lever->checkState(leverCase.releaseAt);
        // Back to the same height for every case, so the action read below depends only on where
        // the hand has been in between.
        m_lever->checkState(500.0f);
        EXPECT_EQ(m_lever->IsHeldUntilNeutral(), !leverCase.freed);
        EXPECT_EQ(m_lever->GetAction(),
                  leverCase.freed ? SpeedController::kActionDrive : SpeedController::kActionNeutral);
        // Returns to neutral for the next case; after the last one it also provides the idle lever
        // for the final check.
        m_lever->SetNeutralState();
    }
    // A lever that is not driving has nothing to hold.
    m_lever->HoldUntilNeutral();
    EXPECT_FALSE(m_lever->IsHeldUntilNeutral());
}

} // namespace
