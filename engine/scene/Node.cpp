/*
 * Maintains a tree of reference-counted nodes and passes placement, drawing and lifecycle events
 * through it. A parent holds one reference to each child, while the pointer back to the parent
 * holds none. Drawing runs downwards, visit handing each child the accumulated matrix, whereas the
 * getters for world transform and displayed colour walk up the parents on every call. Additions go
 * through insertChild and removals through detachChild, which keep the hooks in step with
 * m_running. Actions and schedules live in the director's managers, keyed by node.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Shared by all parents, so a child that is removed and added again gets a higher number and lands
// on top of siblings with equal z.
unsigned long long g_nextOrderOfArrival = 1;

// Children may add or remove siblings from inside a lifecycle hook, so hooks run over a retained copy.
template <typename Fn> void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    // Every child is retained before the first hook runs, because a hook may remove a later
    // sibling and drop its last reference. A child removed that way still gets the hook; one added
    // meanwhile is not in the copy and is left to insertChild.
    std::vector<Node*> copy = children;
    for (Node* child : copy) {
        child->retain();
    }
    for (Node* child : copy) {
        fn(child);
    }
    for (Node* child : copy) {
        child->release();
    }
}
} // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : m_children) {
        // Someone else may still hold the child, so its parent pointer must not outlive this node.
        // No exit hooks run here.
        child->m_parent = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::setPosition(const Vec2& position) {
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) {
        return;
    }
    m_contentSize = size;
    if (m_parent != nullptr) {
        m_parent->onChildContentSizeChanged(this);
    }
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned int opacity = m_opacity;
    // Each step divides and rounds down: 200 under a parent at 128 gives 25600 / 255 = 100, and a
    // grandparent at 128 makes that 50.
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        opacity = opacity * node->m_opacity / 255u;
    }
    return static_cast<std::uint8_t>(opacity);
}

void Node::setColor(const Color3B& color) {
    m_color = color;
}

Color3B Node::getDisplayedColor() const {
    unsigned int r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        r = r * node->m_color.r / 255u;
        g = g * node->m_color.g / 255u;
        b = b * node->m_color.b / 255u;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

void Node::setVisible(bool visible) {
    m_visible = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_visible) {
            return false;
        }
    }
    return true;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) {
        return;
    }
    m_localZOrder = z;
    if (m_parent != nullptr) {
        m_parent->m_reorderChildDirty = true;
    }
}

void Node::addChild(Node* child) {
    addChild(child, child != nullptr ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child != nullptr) {
        // Set before insertion because onEnter may run inside insertChild and look at the tag.
        child->setTag(tag);
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        child->setName(name);
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child == nullptr || child == this) {
        std::fprintf(stderr, "Node::addChild: no child or the node itself; ignored\n");
        return;
    }
    if (child->m_parent != nullptr) {
        std::fprintf(stderr, "Node::addChild: the child already has a parent; ignored\n");
        return;
    }
    child->retain();
    // The child is fully linked before any hook runs, so its onEnter can already reach the parent
    // and siblings.
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_children.push_back(child);
    m_reorderChildDirty = true;
    if (m_running) {
        child->onEnter();
        // While the parent's own entry is still in transition the child gets only onEnter; the
        // second hook reaches it later with its siblings.
        if (m_enterTransitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit hooks and cleanup run while the child is still attached, so they can use its
    // parent. Without cleanup, a child that someone else retains keeps its actions and schedules,
    // paused, for a later addChild.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The hooks may have changed the children; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    // The release comes last because it may destroy the child.
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) {
        // This may drop the last reference, so a caller without its own must not use the node
        // afterwards.
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) {
        Node* child = m_children.back();
        detachChild(child, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!m_reorderChildDirty) {
        return;
    }
    // Arrival numbers break ties in z: z 0 with arrivals 5 and 9 and z -1 with arrival 12 sort as
    // 12, 5, 9.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) {
            return a->m_localZOrder < b->m_localZOrder;
        }
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Example: size 100 x 50, middle anchor, position (200, 100), scale 2. The corner (0, 0) moves
    // to (-50, -25), scales to (-100, -50) and lands on (100, 50). With the anchor ignored the
    // pivot is (250, 125) and the corner lands on (150, 75); at scale 1 without rotation it sits
    // exactly on the position.
    const Vec2 origin = m_ignoreAnchorPointForPosition ? m_position + anchor : m_position;
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .then(AffineTransform::scaling(m_scaleX, m_scaleY))
        .then(AffineTransform::rotationClockwise(m_rotation))
        .then(AffineTransform::translation(origin.x, origin.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        // Parents are appended from the inside out, since a point passes through the nearest
        // parent's space first.
        transform = transform.then(node->getNodeToParentTransform());
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, m_contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, m_contentSize));
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) {
        return;
    }
    drawTree(renderer, getNodeToParentTransform().then(parentToWorld));
}

void Node::drawTree(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The first loop needs negative z at the front, and the second goes on from the same index: z
    // -1, 0, 3 draws -1, this node, 0, 3.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
}

void Node::onEnter() {
    // The flag is set before the children's hooks: a child added by one of them is then entered by
    // insertChild, and an action started on this node is not added paused.
    m_running = true;
    m_enterTransitionFinished = false;
    resume();
    forEachChildSafely(m_children, [](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    m_enterTransitionFinished = true;
    forEachChildSafely(m_children, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(m_children, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pause();
    // Cleared before the children's hooks, so a child added from one of them is not entered under
    // a node that is leaving.
    m_running = false;
    m_enterTransitionFinished = false;
    forEachChildSafely(m_children, [](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    forEachChildSafely(m_children, [](Node* child) { child->cleanup(); });
}

Action* Node::runAction(Action* action) {
    // An action given to a node off stage is added paused; resume in onEnter sets it going.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionsByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node; cleanup and the destructor unschedule it
    // before the node is gone.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, 0.0f, 0, delay, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    // The interval doubles as the delay, so the first call waits one interval too.
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, Scheduler::REPEAT_FOREVER,
                                                      interval, !m_running, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

} // namespace engine
