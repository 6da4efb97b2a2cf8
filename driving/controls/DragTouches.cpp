/*
 * Builds a touch listener from the caller's two callbacks and ties it to the control through
 * scene-graph priority.
 */
#include "driving/controls/DragTouches.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

void ListenForDrags(engine::Node* control, std::function<bool(engine::Touch*, engine::Event*)> began,
                    std::function<void(engine::Touch*, engine::Event*)> moved) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // The result of began decides whether the touch is followed: after false, no moves of that
    // touch arrive.
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    // Lifting the finger needs no action here, so the end callback is empty.
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  control);
}
