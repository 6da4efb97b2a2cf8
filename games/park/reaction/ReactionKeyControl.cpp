/*
 * Translates key codes into panel roles and works the panel's own controls. Push and lever act at
 * once in KeyPressed, while the crank key only sets m_cranking, which update turns into motion
 * until KeyReleased clears it. The panel pointer is not retained here, so the panel must stay
 * alive while this node gets keys and updates.
 */
#include "games/park/reaction/ReactionKeyControl.h"

#include "app/state/GOD.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/InputMapper.h"
#include "engine/scene/Director.h"
#include "games/park/reaction/ReactionButtonViewController.h"
#include "games/park/reaction/ReactionCrankButton.h"
#include "games/park/reaction/ReactionGearButton.h"

#include <SDL.h>

namespace {

enum class PanelKey { None, Push, LeverUp, LeverDown, Crank };

PanelKey roleOf(int keyCode) {
    using engine::InputMapper;
    switch (keyCode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_k:
    // The controller codes share this switch with the keyboard codes, so they must be compile-time
    // constants that differ from them.
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_A):
        return PanelKey::Push;
    case SDLK_u:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_LEFTSHOULDER):
        return PanelKey::LeverUp;
    case SDLK_j:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER):
        return PanelKey::LeverDown;
    case SDLK_c:
    case InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_RIGHT):
        return PanelKey::Crank;
    default:
        return PanelKey::None;
    }
}

} // namespace

ReactionKeyControl* ReactionKeyControl::create(ReactionButtonViewController* panel) {
    return engine::createAutoreleased<ReactionKeyControl>(panel);
}

bool ReactionKeyControl::init() {
    setName("ReactionKeyControl");
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](int keyCode, engine::Event*) { KeyPressed(keyCode); };
    listener->onKeyReleased = [this](int keyCode, engine::Event*) { KeyReleased(keyCode); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    scheduleUpdate();
    return true;
}

void ReactionKeyControl::KeyPressed(int keyCode) {
    const PanelKey role = roleOf(keyCode);
    if (role == PanelKey::None || m_panel == nullptr || GOD::Instance()->inputBlocked) {
        return;
    }
    switch (role) {
    case PanelKey::Push:
        m_panel->PressSimpleButton();
        break;
    case PanelKey::LeverUp:
    case PanelKey::LeverDown:
        // Lever and crank are checked here because SetUp and Turn act whether or not the level
        // offers the control.
        if (m_panel->IsAvailable(ReactionButtonViewController::Gear)) {
            m_panel->GetGearButton()->SetUp(role == PanelKey::LeverUp);
        }
        break;
    case PanelKey::Crank:
        m_cranking = m_panel->IsAvailable(ReactionButtonViewController::Crank);
        break;
    case PanelKey::None:
        break;
    }
}

void ReactionKeyControl::KeyReleased(int keyCode) {
    // Release counts even while input is blocked, or the crank would go on turning once the block
    // ends.
    if (roleOf(keyCode) == PanelKey::Crank) {
        m_cranking = false;
    }
}

void ReactionKeyControl::update(float dt) {
    // A block pauses the crank without clearing m_cranking, so a key still held resumes. m_panel
    // needs no check, since m_cranking becomes true only after KeyPressed has found it non-null.
    // With a dt of 1/60 second, one step is 360 / 60 = 6 degrees.
    if (m_cranking && !GOD::Instance()->inputBlocked) {
        m_panel->GetCrankButton()->Turn(kCrankDegreesPerSecond * dt);
    }
}
