/*
 * Sends touches and keys straight into the director's event dispatcher and compares a shared
 * string log with the expected order of handler calls. Listeners are tied to scene nodes, so draw
 * order, visibility and being on stage decide who hears an event and when. A listener's answer to
 * a touch's beginning decides whether it hears the rest of that touch. Tests clear the log after a
 * setup touch when just the later phases matter.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

class EventDispatcherTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Listeners hear events while their node is on stage, so a scene has to be showing before
        // a test dispatches anything.
        m_scene = showScene();
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener on `node` that logs under `name` and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows,
                                       bool handlesCancel = true) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The handler runs long after this helper has returned, so name, claims and node are
        // captured by value. The log is reached through the fixture, which outlives the
        // dispatches.
        listener->onTouchBegan = [this, name, claims, node](Touch* touch, Event* event) {
            // Checked on each call, so every test using this helper also verifies that the event
            // names the listener's own node.
            EXPECT_EQ(event->getCurrentTarget(), node);
            m_log.push_back(name + ":began" + std::to_string(touch->getId()));
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { m_log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { m_log.push_back(name + ":ended"); };
        // Without this branch the handler stays unset, which is how a test gets a listener that
        // knows nothing of cancellation.
        if (handlesCancel) {
            listener->onTouchCancelled = [this, name](Touch*, Event*) {
                m_log.push_back(name + ":cancelled");
            };
        }
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Begins and ends a touch at one place with no move between, so a claiming listener logs
    // "began" with the finger id and then "ended".
    void tap(int id = 0) {
        dispatcher()->dispatchTouchBegan(id, {10, 10});
        dispatcher()->dispatchTouchEnded(id, {10, 10});
    }

    Scene* m_scene = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(EventDispatcherTest, ListenersHearTouchesFrontMostFirstInSceneGraphOrder) {
    Layer* layer = Layer::create();
    m_scene->addChild(layer);
    // None of these listeners claims, so the touch travels through the whole list and the log
    // shows the complete order.
    listen(layer, "layer", false, false);
    listen(child(layer, -1), "behind", false, false);
    listen(child(layer, 0), "menu", false, false);
    // Two children share z 5. The one added later is drawn on top and must therefore hear the
    // touch first.
    listen(child(layer, 5), "first5", false, false);
    listen(child(layer, 5), "second5", false, false);
    listen(child(layer, 100099), "popup", false, false);
    // The nested node has no listener itself. Its child has z 1, but that ranks it just within its
    // parent; against "menu" the parent's z 0 counts, and being added later puts the branch in
    // front.
    Node* nested = child(layer, 0);
    listen(child(nested, 1), "nestedChild", false, false);
    // The expected order is drawing order reversed: children with z 0 or more come before the
    // layer itself, and the child with z -1 comes after it.
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(m_log, (std::vector<std::string>{"popup:began0", "second5:began0", "first5:began0",
                                               "nestedChild:began0", "menu:began0", "layer:began0",
                                               "behind:began0"}));
}

// One combination of the front listener's answers, with the log expected from a full tap. The back
// listener claims and swallows in each case, so its silence can come just from the front one.
struct ClaimCase {
    const char* name;
    bool frontClaims;
    bool frontSwallows;
    std::vector<std::string> expected;
};

TEST_F(EventDispatcherTest, ASwallowingClaimStopsTheOthers) {
    const ClaimCase cases[] = {
        {"claims and swallows", true, true, {"front:began0", "front:ended"}},
        {"claims without swallowing",
         true,
         false,
         {"front:began0", "back:began0", "front:ended", "back:ended"}},
        {"swallowing but not claiming", false, true, {"front:began0", "back:began0", "back:ended"}},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* back = child(m_scene, 0);
        Node* front = child(m_scene, 1);
        listen(back, "back", true, true);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        m_log.clear();
        tap();
        EXPECT_EQ(m_log, c.expected);
        // Removing both nodes keeps this round's listeners from logging into the next case.
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, HiddenAndOffStageNodesHearNothing) {
    Node* hidden = child(m_scene, 0);
    listen(hidden, "hidden", true, false);
    // Hiding happens after the listener was added, so visibility has to be judged at dispatch time
    // and not at registration.
    hidden->setVisible(false);
    Node* hiddenParent = child(m_scene, 0);
    listen(child(hiddenParent, 0), "underHidden", true, false);
    hiddenParent->setVisible(false);
    Node* detached = Node::create();
    // The node has no parent to own it, so the test holds its own reference until the release
    // below.
    detached->retain();
    listen(detached, "detached", true, false);
    tap();
    EXPECT_TRUE(m_log.empty());
    detached->release();

    Node* visible = child(m_scene, 0);
    listen(visible, "covered", true, false);
    director()->pushScene(Scene::create());
    // A scene change is followed by a frame before the tap, here and after the pop, so that the
    // change has taken effect.
    step();
    tap();
    EXPECT_TRUE(m_log.empty()) << "a scene under a pushed one does not listen";
    director()->popScene();
    step();
    tap();
    EXPECT_EQ(m_log, (std::vector<std::string>{"covered:began0", "covered:ended"}));
}

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToTheClaimerOfThatFinger) {
    Node* left = child(m_scene, 0);
    Node* right = child(m_scene, 1);
    auto* leftListener = EventListenerTouchOneByOne::create();
    leftListener->onTouchBegan = [this](Touch* t, Event*) {
        m_log.push_back("left:began" + std::to_string(t->getId()));
        // The two listeners split the screen at x 100, so each finger has exactly one claimer
        // although both hear it begin.
        return t->getLocation().x < 100;
    };
    leftListener->onTouchMoved = [this](Touch* t, Event*) {
        m_log.push_back("left:moved" + std::to_string(t->getId()));
        EXPECT_EQ(t->getStartLocation(), Vec2(10, 10));
        // This is the first move of the touch, so the previous location is still the starting one.
        EXPECT_EQ(t->getPreviousLocation(), Vec2(10, 10));
        EXPECT_EQ(t->getLocation(), Vec2(20, 15));
    };
    leftListener->onTouchEnded = [this](Touch* t, Event*) {
        m_log.push_back("left:ended" + std::to_string(t->getId()));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(leftListener, left);
    auto* rightListener = EventListenerTouchOneByOne::create();
    rightListener->onTouchBegan = [this](Touch* t, Event*) {
        m_log.push_back("right:began" + std::to_string(t->getId()));
        return t->getLocation().x >= 100;
    };
    rightListener->onTouchEnded = [this](Touch* t, Event*) {
        m_log.push_back("right:ended" + std::to_string(t->getId()));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(rightListener, right);

    dispatcher()->dispatchTouchBegan(1, {10, 10});
    dispatcher()->dispatchTouchBegan(2, {500, 10});
    // Both listeners logged both beginnings; what follows concerns the claimers alone.
    m_log.clear();
    dispatcher()->dispatchTouchMoved(1, {20, 15});
    dispatcher()->dispatchTouchEnded(2, {500, 10});
    dispatcher()->dispatchTouchEnded(1, {20, 15});
    // Finger 1 has already ended, so this move has no claimer left and must leave no entry.
    dispatcher()->dispatchTouchMoved(1, {30, 15});
    EXPECT_EQ(m_log, (std::vector<std::string>{"left:moved1", "right:ended2", "left:ended1"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, CancelIsAnEndForListenersWithoutACancelHandler) {
    // Neither listener swallows, so both claim the same touch and both must learn of its
    // cancellation, the front one first.
    listen(child(m_scene, 0), "plain", true, false, false);
    listen(child(m_scene, 1), "aware", true, false, true);
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    m_log.clear();
    dispatcher()->dispatchTouchCancelled(0, {1, 1});
    EXPECT_EQ(m_log, (std::vector<std::string>{"aware:cancelled", "plain:ended"}));
}

TEST_F(EventDispatcherTest, NoTouchBeginsDuringATransitionAndEndsBecomeCancellations) {
    listen(child(m_scene, 0), "old", true, false);
    // The touch is claimed before the transition starts, so the old scene has a claimer that still
    // needs an ending.
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    Scene* next = Scene::create();
    listen(child(next, 0), "new", true, false);
    director()->replaceScene(TransitionFade::create(0.5f, next));
    step();
    ASSERT_TRUE(director()->isInTransition());
    m_log.clear();
    dispatcher()->dispatchTouchMoved(0, {2, 2});
    dispatcher()->dispatchTouchEnded(0, {2, 2});
    // A fresh finger taps while the fade is running; neither the old nor the new scene may log it.
    tap(1);
    // The move is dropped and the end arrives as a cancellation, so the listener can let go
    // without treating it as a completed tap.
    EXPECT_EQ(m_log, (std::vector<std::string>{"old:cancelled"}));
    // Forty frames outlast the 0.5 s fade, after which the new scene takes touches normally.
    step(40);
    m_log.clear();
    tap(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"new:began1", "new:ended"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsNotCalled) {
    Node* back = child(m_scene, 0);
    Node* front = child(m_scene, 1);
    // This node lies behind, so its listener is still waiting its turn when the front handler
    // removes it in mid-dispatch.
    EventListenerTouchOneByOne* backListener = listen(back, "back", true, false);
    auto* frontListener = EventListenerTouchOneByOne::create();
    frontListener->onTouchBegan = [this, backListener](Touch*, Event*) {
        dispatcher()->removeEventListener(backListener);
        // Declining matters: a claim that swallowed would also silence the back listener and hide
        // what is being tested.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(frontListener, front);
    tap();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EventDispatcherTest, ANodeRemovedForGoodTakesItsListenersAlong) {
    Node* node = child(m_scene, 0);
    listen(node, "gone", true, false);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    // With cleanup the node is not expected back, so its listener must leave the dispatcher's
    // count too.
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersOnStage) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, Event*) { m_log.push_back("down" + std::to_string(code)); };
    keys->onKeyReleased = [this](int code, Event*) { m_log.push_back("up" + std::to_string(code)); };
    // Unlike the touch handlers, the key handlers return nothing, so there is no claim: press and
    // release are each delivered on their own.
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, child(m_scene, 0));
    dispatcher()->dispatchKey(32, true);
    dispatcher()->dispatchKey(32, false);
    EXPECT_EQ(m_log, (std::vector<std::string>{"down32", "up32"}));
}

} // namespace
