#pragma once

#include "engine/input/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Gets each finger separately: onTouchBegan answers whether the listener claims the touch; only a
// claiming listener hears that touch's moves and end. A swallowing listener that claims keeps the
// touch from the listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    // When unset, a cancelled touch is reported through onTouchEnded.
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool m_swallowTouches = false;
};

} // namespace engine
