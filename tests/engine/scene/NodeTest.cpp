/*
 * Checks the scene graph's basic rules: placement, draw order, inherited visibility and colour,
 * lookup, reference counts, and what happens as nodes come on and off stage. Order is tested with
 * logging nodes that append to one shared log, either when visited for drawing or when a
 * life-cycle hook runs. Tests of time put nodes into a shown scene and advance it with step.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/render/Renderer.h"

using engine::Node;
using engine::Vec2;
using enginetest::LoggingNode;

namespace {

class NodeTest : public enginetest::EngineFixture {
protected:
    // Visits the tree once and returns the names in the order drawn. It empties the shared log
    // first, so earlier entries are lost. A renderer without an SDL renderer is enough, as only
    // the visits matter.
    std::vector<std::string> drawOrder(Node* root) {
        m_log.clear();
        engine::Renderer renderer(nullptr);
        root->visit(renderer, engine::AffineTransform::IDENTITY);
        return m_log;
    }
    LoggingNode* logging(const std::string& name) { return LoggingNode::create(&m_log, name); }

    std::vector<std::string> m_log;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct PlacementCase {
    const char* name;
    Vec2 anchor;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 localPoint;
    Vec2 parentPoint;
};

TEST_F(NodeTest, LocalPointsLandInParentSpace) {
    // A 100 x 50 node positioned at (200, 300).
    const PlacementCase cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {150, 275}},
        {"lower-left anchor", {0, 0}, 1, 1, 0, {0, 0}, {200, 300}},
        {"anchor outside the node", {1.5f, 0.5f}, 1, 1, 0, {150, 25}, {200, 300}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {100, 25}, {150, 300}},
        {"double size", {0, 0}, 2, 2, 0, {100, 50}, {400, 400}},
        {"clockwise turn moves right to down", {0, 0}, 1, 1, 90, {10, 0}, {200, 290}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getNodeToParentTransform().apply(c.localPoint), c.parentPoint);
        expectNear(node->getParentToNodeTransform().apply(c.parentPoint), c.localPoint);
    }
}

TEST_F(NodeTest, WorldConversionFollowsAncestors) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    // From the inside out: 1 + 10 = 11 in the parent, times its scale of 2 is 22, plus its
    // position of 100 is 122.
    expectNear(child->convertToWorldSpace({1, 1}), {122, 122});
    expectNear(child->convertToNodeSpace({122, 122}), {1, 1});
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setScale(0.5f);
    // Half of 100 x 50 is 50 x 25, centred on (200, 300) by the anchor.
    const engine::Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 175);
    EXPECT_FLOAT_EQ(box.getMaxX(), 225);
    EXPECT_FLOAT_EQ(box.getMinY(), 287.5f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 312.5f);
}

TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrderAroundTheParent) {
    // Negative z draws before the parent, zero and above after it. The three nodes at z 0 are
    // added with others in between and must still keep their order.
    LoggingNode* root = logging("root");
    root->addChild(logging("a0"), 0);
    root->addChild(logging("behind"), -1);
    root->addChild(logging("b0"), 0);
    root->addChild(logging("top"), 5);
    root->addChild(logging("c0"), 0);
    root->addChild(logging("farBehind"), -9999);
    EXPECT_EQ(drawOrder(root),
              (std::vector<std::string>{"farBehind", "behind", "root", "a0", "b0", "c0", "top"}));
}

TEST_F(NodeTest, ChangingZKeepsThePlaceAmongEquals) {
    LoggingNode* root = logging("root");
    LoggingNode* first = logging("first");
    root->addChild(first, 0);
    root->addChild(logging("second"), 1);
    drawOrder(root);
    // Both nodes now have z 1. The first was added earlier, so it stays ahead instead of joining
    // the end of its group.
    first->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "first", "second"}));
    first->setLocalZOrder(2);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "second", "first"}));
    // The last draw had "second" in front, so a stable sort of that order would leave it there.
    // Ties must go by the order of adding, not by the current order.
    first->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "first", "second"}));
}

TEST_F(NodeTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    LoggingNode* root = logging("root");
    LoggingNode* hidden = logging("hidden");
    hidden->addChild(logging("inner"));
    root->addChild(hidden);
    root->addChild(logging("shown"));
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "shown"}));
    // The inner node was never hidden itself, so the answer has to come from its ancestors.
    EXPECT_FALSE(static_cast<Node*>(hidden->getChildren()[0])->isVisibleInTree());
}

TEST_F(NodeTest, OpacityAndColourCascadeByMultiplying) {
    Node* item = Node::create();
    Node* image = Node::create();
    item->addChild(image);
    item->setOpacity(128);
    image->setOpacity(255);
    item->setColor({251, 213, 115});
    image->setColor({255, 255, 255});
    EXPECT_EQ(image->getDisplayedOpacity(), 128);
    EXPECT_EQ(image->getDisplayedColor(), engine::Color3B(251, 213, 115));
    image->setColor({0, 128, 255});
    // Each channel is own times parent's over 255, rounded down: green is 128 x 213 / 255 = 106.9,
    // which gives 106.
    EXPECT_EQ(image->getDisplayedColor(), engine::Color3B(0, 106, 115));
    // The cascade changes only the displayed values. The node's own opacity stays as it was set.
    EXPECT_EQ(image->getOpacity(), 255);
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndName) {
    Node* root = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    root->addChild(tagged, 3, 555);
    root->addChild(named, 0, std::string("skip"));
    EXPECT_EQ(root->getChildByTag(555), tagged);
    EXPECT_EQ(root->getChildByName("skip"), named);
    EXPECT_EQ(root->getChildByTag(1), nullptr);
    EXPECT_EQ(tagged->getLocalZOrder(), 3);
    root->removeChildByTag(555);
    EXPECT_EQ(root->getChildByTag(555), nullptr);
}

TEST_F(NodeTest, AddingRetainsAndRemovingReleases) {
    Node* root = Node::create();
    // The root has no parent, so the step below would destroy it, and the child's count with it,
    // if only the pool held it.
    root->retain();
    Node* child = Node::create();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    root->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    step(); // the pool drops the creator's reference
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // This extra reference keeps the child alive when the parent lets go, so that it can still be
    // examined. The release further down is then the last one.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    root->release();
}

TEST_F(NodeTest, NodesEnterAndExitWithTheirParent) {
    engine::Scene* scene = showScene();
    LoggingNode* parent = logging("parent");
    // The child is added while its parent is off stage, so nothing is logged yet. Joining the
    // running scene then sets off the enter hooks for both.
    parent->addChild(logging("child"));
    scene->addChild(parent);
    // Each node logs after its base hook, which has already passed the call on to the children.
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"child:enter", "parent:enter", "child:entered", "parent:entered"}));
    EXPECT_TRUE(parent->isRunning());
    m_log.clear();
    parent->removeFromParentAndCleanup(true);
    // Each phase covers the whole subtree before the next begins: all exiting, then all exit, then
    // all cleanup.
    EXPECT_EQ(m_log, (std::vector<std::string>{"child:exiting", "parent:exiting", "child:exit", "parent:exit",
                                               "child:cleanup", "parent:cleanup"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesForGood) {
    engine::Scene* scene = showScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(engine::MoveBy::create(1.0f, {100, 0}));
    node->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    step(2);
    const float x = node->getPositionX();
    EXPECT_GT(x, 0.0f);
    // After the steps above only the scene holds the node, so removal would destroy it without
    // this.
    node->retain();
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    // Back on stage, a move that was merely paused would go on. Position and call count must stand
    // still, which shows that both were removed.
    scene->addChild(node);
    const int callsBefore = calls;
    step(3);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(calls, callsBefore);
    node->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsForLater) {
    engine::Scene* scene = showScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    step();
    node->retain();
    // Passing false only takes the node off stage. The move keeps its progress and goes on once
    // the node is added again, as the last check shows.
    node->removeFromParentAndCleanup(false);
    const float x = node->getPositionX();
    step(5);
    EXPECT_EQ(node->getPositionX(), x) << "off stage, the move waits";
    scene->addChild(node);
    step(5);
    EXPECT_GT(node->getPositionX(), x);
    node->release();
}

} // namespace
