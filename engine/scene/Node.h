#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// An element of the scene graph: geometry, colour, visibility, children in (z, insertion) order,
// actions and schedules. Design units, y up; positive rotation turns clockwise on screen.
class Node : public Ref {
public:
    static Node* create();
    // Public for the factories; objects live on the heap and die through release().
    Node();
    ~Node() override;

    virtual bool init() { return true; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // Any value, also outside [0, 1].
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the node's origin instead of its anchor (layers, scenes, menus).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    // Negative scale mirrors; zero hides and makes the node untouchable.
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The horizontal scale; meaningful when both axes share it.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    // Drawing state; the displayed values multiply down the tree.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_opacity; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // Visible itself and through all its ancestors.
    bool isVisibleInTree() const;

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Equal z keeps insertion order (later on top); changing z keeps the node's place among equals.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }

    // Hierarchy. addChild retains the child, removal releases it.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getParent() const { return m_parent; }
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Puts the children in drawing order: (local z, insertion order).
    void sortAllChildren();

    // Transforms and hit-test helpers.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space, and on the screen.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Drawing: children with negative z, then draw(), then the others; invisible nodes are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

    // Lifecycle, called by the parent and the director.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its children for good.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Actions. They wait while the node is off stage and count from its entry.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // Stops every action carrying the tag.
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling, keyed by this node and the key.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    // Every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Suspends and restores this node's own actions, schedules and listeners.
    void pause();
    void resume();

protected:
    // What visit draws once the node is known visible and placed: the children and draw() in order.
    void drawTree(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Hook for containers whose size follows a child (a label item adopting its caption's size).
    virtual void onChildContentSizeChanged(Node* child) {}

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;

    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;

    int m_tag = -1;
    std::string m_name;
    void* m_userData = nullptr;

    int m_localZOrder = 0;
    unsigned long long m_orderOfArrival = 0;
    bool m_reorderChildDirty = false;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;

    bool m_running = false;
    bool m_enterTransitionFinished = false;
};

} // namespace engine
