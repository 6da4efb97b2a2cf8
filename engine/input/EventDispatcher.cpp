/*
 * Delivers touches and key presses to listeners attached to nodes, asking the frontmost node
 * first. A touch begins by offering itself to the listeners; those that accept become its claimers
 * in m_touches, and later moves and the end go to them alone through finishTouch(). Keys have no
 * claimers and reach every eligible listener. Callbacks may remove listeners or change the scene,
 * so each dispatch works on a retained copy of the list and checks registration again before each
 * call. Every retain is paired with a release once the callbacks are done.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
void releaseAll(const std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) {
        listener->release();
    }
}
} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

std::size_t EventDispatcher::getListenerCount() const {
    std::size_t count = 0;
    for (const auto& entry : m_listeners) {
        count += entry.second.size();
    }
    return count;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        return;
    }
    // A listener has a single m_node, so it can serve only one node at a time.
    if (listener->isRegistered()) {
        std::fprintf(stderr, "EventDispatcher: the listener is already registered; ignored\n");
        return;
    }
    listener->retain();
    // The node is kept as a plain pointer without a retain, so its listeners must be removed
    // before it is destroyed.
    listener->m_node = node;
    m_listeners[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) {
        return;
    }
    // The lookup needs m_node, so it comes before the field is cleared.
    auto it = m_listeners.find(listener->m_node);
    listener->m_node = nullptr;
    if (it != m_listeners.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
        // Dropping empty lists lets listenersFrontToBack() skip the scene walk when no listeners
        // remain.
        if (list.empty()) {
            m_listeners.erase(it);
        }
    }
    // Comes last because it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = m_listeners.find(node);
    if (it == m_listeners.end()) {
        return;
    }
    // The list is moved out of the map first, so that anything destroyed by the releases can call
    // back into the dispatcher without disturbing this loop.
    std::vector<EventListener*> list;
    list.swap(it->second);
    m_listeners.erase(it);
    for (EventListener* listener : list) {
        listener->m_node = nullptr;
    }
    releaseAll(list);
}

void EventDispatcher::removeAllEventListeners() {
    std::unordered_map<Node*, std::vector<EventListener*>> all;
    all.swap(m_listeners);
    for (auto& entry : all) {
        for (EventListener* listener : entry.second) {
            listener->m_node = nullptr;
        }
        releaseAll(entry.second);
    }
    // Touches in progress are dropped without a callback, giving back the references held on each
    // claimer and on the touch.
    std::map<int, ActiveTouch> touches;
    touches.swap(m_touches);
    for (auto& entry : touches) {
        for (EventListenerTouchOneByOne* claimer : entry.second.claimers) {
            claimer->release();
        }
        entry.second.touch->release();
    }
}

// Appends listeners in reverse drawing order: children with z order 0 or more, then the node
// itself, then negative children. With children at -1, 0 and 2 the order is 2, 0, node, -1. The
// walk relies on the children being sorted by ascending z order. An invisible node hides its whole
// subtree from input.
void EventDispatcher::collect(Node* node, int type, std::vector<EventListener*>& out) const {
    if (!node->isVisible()) {
        return;
    }
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) {
        collect(children[i - 1], type, out);
    }
    auto own = m_listeners.find(node);
    if (own != m_listeners.end() && node->isRunning()) {
        for (EventListener* listener : own->second) {
            if (static_cast<int>(listener->getType()) == type && listener->isEnabled()) {
                out.push_back(listener);
            }
        }
    }
    for (; i > 0; --i) {
        collect(children[i - 1], type, out);
    }
}

std::vector<EventListener*> EventDispatcher::listenersFrontToBack(int type) const {
    std::vector<EventListener*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || m_listeners.empty()) {
        return out;
    }
    collect(scene, type, out);
    // Retained so that a callback can remove a listener while the caller still holds its pointer;
    // the caller must pass the result to releaseAll().
    for (EventListener* listener : out) {
        listener->retain();
    }
    return out;
}

void EventDispatcher::dispatchTouchBegan(int touchId, const Vec2& designPoint) {
    // A finger that went down again without an end: its old touch is over.
    finishTouch(touchId, designPoint, Phase::Cancelled);
    if (Director::getInstance()->isInTransition()) {
        return;
    }
    // The reference created here moves into m_touches if somebody claims the touch, and is
    // released below otherwise.
    auto* touch = new Touch(touchId, designPoint);
    ActiveTouch active;
    active.touch = touch;
    const std::vector<EventListener*> listeners =
        listenersFrontToBack(static_cast<int>(EventListener::Type::TouchOneByOne));
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // An earlier callback in this loop may have removed or disabled this listener or taken its
        // node off the stage. Registration is tested first because an unregistered listener has no
        // node to ask.
        if (!listener->isRegistered() || !listener->isEnabled() ||
            !listener->getAssociatedNode()->isRunning() || !listener->onTouchBegan) {
            continue;
        }
        Event event(listener->getAssociatedNode());
        // Returning true claims the touch. A claimer that does not swallow lets the listeners
        // behind it claim the same touch as well.
        if (listener->onTouchBegan(touch, &event)) {
            listener->retain();
            active.claimers.push_back(listener);
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
    releaseAll(listeners);
    if (active.claimers.empty()) {
        touch->release();
        return;
    }
    m_touches[touchId] = active;
}

void EventDispatcher::dispatchTouchMoved(int touchId, const Vec2& designPoint) {
    finishTouch(touchId, designPoint, Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int touchId, const Vec2& designPoint) {
    finishTouch(touchId, designPoint, Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int touchId, const Vec2& designPoint) {
    finishTouch(touchId, designPoint, Phase::Cancelled);
}

void EventDispatcher::finishTouch(int touchId, const Vec2& designPoint, Phase phase) {
    auto it = m_touches.find(touchId);
    // Nobody claimed this touch, or it is already over.
    if (it == m_touches.end()) {
        return;
    }
    const bool inTransition = Director::getInstance()->isInTransition();
    if (phase == Phase::Moved && inTransition) {
        return;
    }
    Touch* touch = it->second.touch;
    // forgetTouch() below drops the stored reference, so the callbacks need one of their own.
    touch->retain();
    touch->moveTo(designPoint);
    // A copy, because a callback may erase the map entry that holds the original.
    std::vector<EventListenerTouchOneByOne*> claimers = it->second.claimers;
    for (EventListenerTouchOneByOne* listener : claimers) {
        listener->retain();
    }
    if (phase != Phase::Moved) {
        // Forgotten before the callbacks run, so a callback that triggers another end for the same
        // id finds nothing and the claimers are not told twice.
        forgetTouch(touchId);
    }
    for (EventListenerTouchOneByOne* listener : claimers) {
        // Removed since it claimed the touch, perhaps by a callback earlier in this loop, so it
        // hears nothing more.
        if (!listener->isRegistered()) {
            continue;
        }
        Node* node = listener->getAssociatedNode();
        // A listener whose node left the stage, or any listener during a transition, hears a
        // cancellation instead of an end, so nothing activates behind the player's back.
        Phase effective = phase;
        if (!node->isRunning()) {
            // A move has no cancelled form; the listener stays a claimer and hears about the end
            // later.
            if (phase == Phase::Moved) {
                continue;
            }
            effective = Phase::Cancelled;
        } else if (inTransition) {
            effective = Phase::Cancelled;
        }
        Event event(node);
        if (effective == Phase::Moved) {
            if (listener->onTouchMoved) {
                listener->onTouchMoved(touch, &event);
            }
        } else if (effective == Phase::Cancelled && listener->onTouchCancelled) {
            listener->onTouchCancelled(touch, &event);
        } else if (listener->onTouchEnded) {
            listener->onTouchEnded(touch, &event);
        }
    }
    for (EventListenerTouchOneByOne* listener : claimers) {
        listener->release();
    }
    touch->release();
}

void EventDispatcher::forgetTouch(int touchId) {
    auto it = m_touches.find(touchId);
    if (it == m_touches.end()) {
        return;
    }
    // Copied before erase() invalidates the iterator, since the references still have to be
    // released.
    ActiveTouch active = it->second;
    m_touches.erase(it);
    for (EventListenerTouchOneByOne* claimer : active.claimers) {
        claimer->release();
    }
    active.touch->release();
}

// No listener can stop a key from reaching the ones behind it. A listener removed or disabled by
// an earlier handler is skipped, and one added by a handler waits for the next key event, as the
// list is already collected.
void EventDispatcher::dispatchKey(int keyCode, bool down) {
    const std::vector<EventListener*> listeners =
        listenersFrontToBack(static_cast<int>(EventListener::Type::Keyboard));
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!listener->isRegistered() || !listener->isEnabled()) {
            continue;
        }
        Event event(listener->getAssociatedNode());
        const auto& handler = down ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) {
            handler(keyCode, &event);
        }
    }
    releaseAll(listeners);
}

} // namespace engine
