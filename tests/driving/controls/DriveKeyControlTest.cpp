/*
 * Tests how keys and game controller buttons work the speed lever, the direction switch and the
 * light. The fixture places a real lever and switch in the scene and hands both to the key
 * control, so a key sent through the dispatcher is judged by what the widgets then report.
 * Visibility and the global input block are varied to see when keys are ignored or put the lever
 * to neutral.
 */
#include "tests/driving/DrivingFixture.h"

#include "driving/controls/DriveKeyControl.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "engine/platform/InputMapper.h"

#include <SDL.h>

#include <vector>

namespace {

class DriveKeyControlTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        m_lever = SpeedController::create();
        m_lever->setPosition(900, 384);
        scene()->addChild(m_lever);
        m_switch = ReverseController::create();
        m_switch->setPosition(100, 100);
        scene()->addChild(m_switch);
        // The control is given both widgets when it is created, so they have to exist first.
        m_keys = DriveKeyControl::create(m_lever, m_switch);
        scene()->addChild(m_keys);
        step();
    }

    // One press is a key down followed at once by a key up, which moves the lever by a single
    // notch.
    void press(int keyCode) {
        dispatcher().dispatchKey(keyCode, true);
        dispatcher().dispatchKey(keyCode, false);
    }

    SpeedController* m_lever = nullptr;
    ReverseController* m_switch = nullptr;
    DriveKeyControl* m_keys = nullptr;
};

TEST_F(DriveKeyControlTest, UpAndDownWalkTheLeverThroughBrakeNeutralAndDriveInNotches) {
    const int up = SDLK_UP;
    const int down = SDLK_DOWN;
    // Controller buttons are turned into key codes, so they travel through the same dispatchKey as
    // the keyboard.
    const int padUp = engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Each row starts where the one before ended. Four presses of 0.25 lead from neutral to 1.0
    // and a fifth changes nothing; space returns to 0, and the way down stops at -1.0 likewise.
    const struct {
        int key;
        int action;
        float value;
    } presses[] = {
        {up, SpeedController::kActionDrive, 0.25f},     {padUp, SpeedController::kActionDrive, 0.5f},
        {SDLK_w, SpeedController::kActionDrive, 0.75f}, {up, SpeedController::kActionDrive, 1.0f},
        {up, SpeedController::kActionDrive, 1.0f},      {SDLK_SPACE, SpeedController::kActionNeutral, 0.0f},
        {down, SpeedController::kActionBrake, -0.25f},  {SDLK_s, SpeedController::kActionBrake, -0.5f},
        {down, SpeedController::kActionBrake, -0.75f},  {down, SpeedController::kActionBrake, -1.0f},
        {down, SpeedController::kActionBrake, -1.0f},   {up, SpeedController::kActionBrake, -0.75f},
        {up, SpeedController::kActionBrake, -0.5f},
    };
    for (const auto& p : presses) {
        press(p.key);
        EXPECT_EQ(m_lever->GetAction(), p.action) << "after a press to " << p.value;
        EXPECT_NEAR(m_lever->GetValue(), p.value, 1e-4);
    }
    // The knob may still be gliding after the last press. A value of -0.5 lies halfway up the
    // brake band, at 144 of 288.
    step(60);
    EXPECT_FLOAT_EQ(m_lever->GetKnob()->getPositionY(), 0.5f * 288.0f) << "the knob shows the notch";
}

TEST_F(DriveKeyControlTest, DirectionKeyFlicksTheShownSwitchOnly) {
    press(SDLK_r);
    EXPECT_FALSE(m_switch->GetDirection());
    press(engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(m_switch->GetDirection());
    EXPECT_EQ(playCount("btn_click.mp3"), 2);
    // A hidden switch keeps its direction, so the value from the second press must still stand
    // after the third.
    m_switch->setVisible(false);
    press(SDLK_r);
    EXPECT_TRUE(m_switch->GetDirection());
}

TEST_F(DriveKeyControlTest, LightKeyWorksOnlyWithALightAndBlockedInputNeutralisesTheLever) {
    int lights = 0;
    // No light action is set yet, so this press must not count: only the two that follow make up
    // the 2.
    press(SDLK_l);
    m_keys->SetLightAction([&lights] { ++lights; });
    press(SDLK_l);
    press(engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_Y));
    EXPECT_EQ(lights, 2);

    press(SDLK_UP);
    GOD::Instance()->inputBlocked = true;
    // While input is blocked the key does not add a notch to the 0.25 already set but drops the
    // lever to neutral.
    press(SDLK_UP);
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionNeutral);
    press(SDLK_r);
    EXPECT_TRUE(m_switch->GetDirection());
}

TEST_F(DriveKeyControlTest, HiddenLeverIgnoresTheKeys) {
    m_lever->setVisible(false);
    press(SDLK_UP);
    EXPECT_EQ(m_lever->GetAction(), SpeedController::kActionNeutral);
}

} // namespace
