#pragma once

#include "engine/input/EventListener.h"

#include <functional>

namespace engine {

class Event;

// Key presses and releases by the platform's key code (SDL key codes on the desktop).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

} // namespace engine
