/*
 * Keeps a flag that follows whether a touch lies within the button's picture. The touch callbacks
 * write it and GetTurboEnabled reads it; a change is not announced, so users have to ask for it.
 */
#include "driving/controls/TurboController.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

TurboController* TurboController::create() {
    return engine::createAutoreleased<TurboController>();
}

bool TurboController::init() {
    if (!setTexture("btn_turbo.png")) {
        return false;
    }
    setName("TurboController");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (inside(*touch)) {
            m_turboEnabled = true;
        }
        // Accepting a touch that starts outside lets a finger slide on to the button and switch
        // turbo on through the move callback.
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        m_turboEnabled = inside(*touch);
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { m_turboEnabled = false; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

// The bounding box is in the parent's coordinates, so the touch is converted to them first.
bool TurboController::inside(const engine::Touch& touch) const {
    const engine::Vec2 point =
        getParent() != nullptr ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return getBoundingBox().containsPoint(point);
}
