/*
 * Turns key presses into moves of the speed lever, flicks of the direction switch or a call of the
 * light action. The listener passes key codes to KeyPressed, which finds their role with roleOf
 * and checks for blocked input before acting. Lever and switch keep the driving state themselves,
 * and either pointer may be null.
 */
#include "driving/controls/DriveKeyControl.h"

#include "app/state/GOD.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/InputMapper.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

enum class KeyRole { None, Up, Down, Neutral, Direction, Light };

// Keyboard keys and pad buttons share one switch, so the codes InputMapper gives the buttons must
// be compile-time constants that differ from the SDL key codes used here; a clash would not
// compile.
KeyRole roleOf(int keyCode) {
    using engine::InputMapper;
    switch (keyCode) {
    case SDLK_UP:
    case SDLK_w:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP):
        return KeyRole::Up;
    case SDLK_DOWN:
    case SDLK_s:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_DOWN):
        return KeyRole::Down;
    case SDLK_SPACE:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_B):
        return KeyRole::Neutral;
    case SDLK_r:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_X):
        return KeyRole::Direction;
    case SDLK_l:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_Y):
        return KeyRole::Light;
    default:
        return KeyRole::None;
    }
}

} // namespace

DriveKeyControl* DriveKeyControl::create(SpeedController* lever, ReverseController* directionSwitch) {
    return engine::createAutoreleased<DriveKeyControl>(lever, directionSwitch);
}

bool DriveKeyControl::init() {
    setName("DriveKeyControl");
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](int keyCode, engine::Event*) { KeyPressed(keyCode); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

void DriveKeyControl::KeyPressed(int keyCode) {
    const KeyRole role = roleOf(keyCode);
    // Leaving before the blocked check means that a key without a role does not throw the lever
    // back to neutral.
    if (role == KeyRole::None) {
        return;
    }
    if (GOD::Instance()->inputBlocked) {
        // As with a touch while a text is shown: the lever goes back to neutral.
        if (m_lever != nullptr) {
            m_lever->SetLeverValue(0.0f);
        }
        return;
    }
    switch (role) {
    case KeyRole::Up:
        MoveLever(1);
        break;
    case KeyRole::Down:
        MoveLever(-1);
        break;
    case KeyRole::Neutral:
        MoveLever(0);
        break;
    case KeyRole::Direction:
        // The switch's own flag and the visibility of its parents both count, so keys cannot flick
        // a switch the child does not see.
        if (m_switch != nullptr && m_switch->IsShown() && m_switch->isVisibleInTree()) {
            m_switch->SetDirection(!m_switch->GetDirection());
        }
        break;
    case KeyRole::Light:
        if (m_lightAction) {
            m_lightAction();
        }
        break;
    case KeyRole::None:
        break;
    }
}

void DriveKeyControl::MoveLever(int notches) {
    if (m_lever == nullptr || !m_lever->isVisibleInTree()) {
        return;
    }
    if (notches == 0) {
        m_lever->SetLeverValue(0.0f);
        return;
    }
    // Rounding to the notch grid first brings a lever left between notches by a finger back on it:
    // 0.6 counts as 0.5, so one notch up gives 0.75. A lever held until neutral reads as neutral
    // and counts from 0, so one notch down moves it into braking and ends the hold.
    const float current = m_lever->GetAction() == SpeedController::kActionNeutral
                              ? 0.0f
                              : std::round(m_lever->GetValue() / kNotch) * kNotch;
    // At either end further presses change nothing: 1.0 plus a notch is cut back to 1.0.
    m_lever->SetLeverValue(std::clamp(current + static_cast<float>(notches) * kNotch, -1.0f, 1.0f));
}
