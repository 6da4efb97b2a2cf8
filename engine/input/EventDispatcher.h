#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to listeners registered for nodes of the running scene, front-most
// first in scene-graph order (children with z >= 0 before their parent, the parent before children
// with negative z, equal z: later added first). Nodes off stage, hidden or under a hidden ancestor
// get nothing; while a scene transition runs no touch begins, and ends arrive as cancellations.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const;

    void dispatchTouchBegan(int touchId, const Vec2& designPoint);
    void dispatchTouchMoved(int touchId, const Vec2& designPoint);
    void dispatchTouchEnded(int touchId, const Vec2& designPoint);
    // Treated as an end: listeners without a cancel handler hear onTouchEnded.
    void dispatchTouchCancelled(int touchId, const Vec2& designPoint);
    void dispatchKey(int keyCode, bool down);
    // Touches currently down (began and not yet ended).
    std::size_t getActiveTouchCount() const { return m_touches.size(); }

private:
    struct ActiveTouch {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };

    // Retained: callbacks may remove listeners while the list is walked.
    std::vector<EventListener*> listenersFrontToBack(int type) const;
    void collect(Node* node, int type, std::vector<EventListener*>& out) const;
    void finishTouch(int touchId, const Vec2& designPoint, Phase phase);
    void forgetTouch(int touchId);

    // Per node, in registration order.
    std::unordered_map<Node*, std::vector<EventListener*>> m_listeners;
    std::map<int, ActiveTouch> m_touches;
};

} // namespace engine
