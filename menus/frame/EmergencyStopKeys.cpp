/*
 * Runs a given action when a stop key is pressed while this invisible node is part of a screen.
 * Controller buttons are compared as key codes from the input mapper, so a single keyboard
 * listener serves both devices. What stopping means is left to the callback; the ready-made one
 * sends the stop first and then shows a brief notice.
 */
#include "menus/frame/EmergencyStopKeys.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/InputMapper.h"
#include "engine/scene/Director.h"
#include "link/Network.h"
#include "menus/frame/EmergencyStopNotice.h"

#include <SDL.h>

bool EmergencyStopKeys::IsStopKey(int keyCode) {
    using engine::InputMapper;
    return keyCode == SDLK_ESCAPE ||
           keyCode == InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_START) ||
           keyCode == InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_BACK);
}

EmergencyStopKeys* EmergencyStopKeys::create(std::function<void()> onStop) {
    return engine::createAutoreleased<EmergencyStopKeys>(std::move(onStop));
}

void EmergencyStopKeys::AddWithBriefNotice(engine::Node* layer) {
    // The lambda keeps a bare pointer to the layer, which works because the node holding it is
    // that layer's own child.
    layer->addChild(create([layer] {
        Network::Instance().SendStop();
        EmergencyStopNotice::ShowOn(layer, EmergencyStopNotice::createBrief());
    }));
}

bool EmergencyStopKeys::init() {
    setName("EmergencyStopKeys");
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](int keyCode, engine::Event*) {
        // An empty callback is skipped, since calling an empty std::function throws.
        if (IsStopKey(keyCode) && m_onStop) {
            m_onStop();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}
