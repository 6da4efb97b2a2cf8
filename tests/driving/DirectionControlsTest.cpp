/*
 * Sends touches through the event dispatcher to the direction switch and the turbo button and
 * checks the state they report. The switch compares each move with an anchor point and changes
 * direction when the finger is more than 30 units away from it, while the turbo button follows
 * whether the finger is inside its area. Both are placed in the fixture's running scene at known
 * positions, since the touch coordinates are chosen to fall inside or outside them.
 */
#include "DrivingFixture.h"

#include "driving/controls/ReverseController.h"
#include "driving/controls/TurboController.h"

#include <vector>

namespace {

class ReverseControllerTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        m_switch = ReverseController::create();
        ASSERT_NE(m_switch, nullptr);
        m_switch->setPosition(100, 100); // 100 x 150: x 50..150, y 25..175
        scene()->addChild(m_switch);
        step();
    }

    ReverseController* m_switch = nullptr;
};

TEST_F(ReverseControllerTest, FlicksOverThirtyUnitsSwitchTheDirection) {
    // Moves are y values after a touch at 100, and larger y is up. {60, 100} goes 40 down, which
    // switches to backward and moves the anchor to 60, then 40 up, which switches back: two
    // clicks. A flick towards the direction already set makes no click.
    const struct {
        std::vector<float> moves;
        bool forward;
        int clicks;
    } cases[] = {
        {{70}, true, 0},      // exactly 30 down: nothing
        {{69}, false, 1},     // 31 down: backward
        {{131}, true, 0},     // up while forward: no click
        {{60, 100}, true, 2}, // down, then up from the new anchor
        {{60, 20}, false, 1}, // two flicks down: one change
        {{85, 70}, true, 0},  // small steps that never reach 30 from their anchor
    };
    for (const auto& c : cases) {
        // Each row needs a new switch that points forward and an empty sound list, so the whole
        // fixture is set up and taken down around it.
        SetUp();
        dispatcher().dispatchTouchBegan(1, engine::Vec2(100, 100));
        for (float y : c.moves) {
            dispatcher().dispatchTouchMoved(1, engine::Vec2(100, y));
        }
        dispatcher().dispatchTouchEnded(1, engine::Vec2(100, c.moves.back()));
        EXPECT_EQ(m_switch->GetDirection(), c.forward) << "first move " << c.moves.front();
        EXPECT_EQ(playCount("btn_click.mp3"), c.clicks) << "first move " << c.moves.front();
        TearDown();
    }
    // The framework calls TearDown() once more after the test body, so the fixture is set up again
    // to give it something to take down.
    SetUp();
}

TEST_F(ReverseControllerTest, TouchOutsideOrWhileBlockedDoesNotSwitch) {
    dispatcher().dispatchTouchBegan(1, engine::Vec2(400, 100));
    // The move ends over the switch and is 80 units down, so it would count as a flick if the
    // touch had begun inside.
    dispatcher().dispatchTouchMoved(1, engine::Vec2(100, 20));
    EXPECT_TRUE(m_switch->GetDirection());

    // Blocked before the touch begins. The same flick inside the switch would otherwise turn it to
    // backward.
    GOD::Instance()->inputBlocked = true;
    dispatcher().dispatchTouchBegan(2, engine::Vec2(100, 100));
    dispatcher().dispatchTouchMoved(2, engine::Vec2(100, 20));
    EXPECT_TRUE(m_switch->GetDirection());
}

TEST_F(ReverseControllerTest, HidingKeepsTheDirection) {
    // Set to backward first, because a switch that fell back to forward on being shown again would
    // go unnoticed otherwise.
    m_switch->SetDirection(false);
    m_switch->setVisible(false);
    EXPECT_FALSE(m_switch->IsShown());
    m_switch->setVisible(true);
    EXPECT_FALSE(m_switch->GetDirection());
}

TEST_F(DrivingFixture, TurboIsOnExactlyWhileTheFingerIsOnIt) {
    TurboController* turbo = TurboController::create();
    ASSERT_NE(turbo, nullptr);
    turbo->setPosition(100, 400); // 80 x 80: x 60..140, y 360..440
    scene()->addChild(turbo);
    step();
    dispatcher().dispatchTouchBegan(1, engine::Vec2(100, 400));
    EXPECT_TRUE(turbo->GetTurboEnabled());
    // Leaving the area turns turbo off but does not drop the touch, so sliding back in turns it on
    // again without a new press.
    dispatcher().dispatchTouchMoved(1, engine::Vec2(300, 400));
    EXPECT_FALSE(turbo->GetTurboEnabled());
    dispatcher().dispatchTouchMoved(1, engine::Vec2(110, 410));
    EXPECT_TRUE(turbo->GetTurboEnabled());
    dispatcher().dispatchTouchEnded(1, engine::Vec2(110, 410));
    EXPECT_FALSE(turbo->GetTurboEnabled());
}

} // namespace
