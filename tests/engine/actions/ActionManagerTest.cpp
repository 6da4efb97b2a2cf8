/*
 * Checks when actions advance, how long they live and how they are stopped, by running them on a
 * node and stepping frames by hand. Timing tests compare positions or call counts with the number
 * of frames stepped. Lifetime tests read reference counts and a destruction log, and first step a
 * frame so that the creator's autoreleased reference is gone. Stop tests check both that stopped
 * actions no longer change the node and that others go on.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

using ActionManagerTest = enginetest::NodeOnStageFixture;

TEST_F(ActionManagerTest, AnActionFirstAdvancesInTheNextFrameWithThatFramesTime) {
    m_node->runAction(MoveBy::create(1.0f, {60, 0}));
    EXPECT_EQ(m_node->getPositionX(), 0.0f);
    // A quarter of the one-second move gives 60 * 0.25 = 15; starting the action has moved nothing
    // yet.
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 15.0f);
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 45.0f);
    // Elapsed time would now be 1.25 s, so the move has to clamp at its end and remove itself.
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 60.0f) << "the last step lands on the end value";
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionStartedDuringAFrameWaitsForTheNextFrame) {
    m_node->scheduleOnce([this](float) { m_node->runAction(MoveBy::create(1.0f, {60, 0})); }, 0.0f, "start");
    step(); // the callback runs here and starts the move
    EXPECT_EQ(m_node->getPositionX(), 0.0f);
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 30.0f);
}

struct DelayCase {
    const char* name;
    float delay;
    // Number of default-length frames up to and including the one in which the call runs.
    int framesUntilCall;
};

TEST_F(ActionManagerTest, DelayedCallsRunAfterTheirDelay) {
    // The 30 frames for half a second fit 60 frames a second; 0.51 s is 30.6 frames, so the call
    // comes in frame 31.
    const DelayCase cases[] = {
        {"zero delay: next frame", 0.0f, 1},
        {"one frame", kFrame, 1},
        {"half a second", 0.5f, 30},
        {"just over half a second", 0.51f, 31},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        m_node->runAction(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&calls] { ++calls; })));
        int frames = 0;
        // The cap of 100 frames lets a call that never comes fail the test instead of hanging it.
        while (calls == 0 && frames < 100) {
            step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilCall);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ActionManagerTest, ARepeatingZeroDelayChainRunsOncePerFrame) {
    int calls = 0;
    std::function<void()> again;
    // The callback queues its own successor. An action started during a frame waits for the next
    // one, so a zero delay gives one call per frame, not an endless loop within a frame.
    again = [this, &calls, &again] {
        ++calls;
        m_node->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create(again)));
    };
    m_node->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create(again)));
    step(5);
    EXPECT_EQ(calls, 5);
    // The pending link still refers to the local variables calls and again, so it must be stopped
    // before they go out of scope.
    m_node->stopAllActions();
}

TEST_F(ActionManagerTest, StopByTagStopsEveryActionWithTheTagAndLeavesValuesWhereTheyAre) {
    m_node->setOpacity(255);
    Action* fadeA = m_node->runAction(FadeTo::create(1.0f, 0));
    // This tagged action is a move, so the stop has to reach two different kinds of action with
    // the same tag.
    Action* fadeB = m_node->runAction(MoveBy::create(1.0f, {100, 0}));
    Action* other = m_node->runAction(ScaleTo::create(1.0f, 2.0f));
    fadeA->setTag(1);
    fadeB->setTag(1);
    other->setTag(3);
    step(1, 0.5f);
    const std::uint8_t opacity = m_node->getOpacity();
    const float x = m_node->getPositionX();
    m_node->stopActionByTag(1);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(m_node->getActionByTag(3), other);
    EXPECT_EQ(m_node->getActionByTag(1), nullptr);
    step(1, 0.25f);
    EXPECT_EQ(m_node->getOpacity(), opacity);
    EXPECT_EQ(m_node->getPositionX(), x);
    EXPECT_NEAR(opacity, 128, 1);
    // The untagged scale went on for 0.75 s in all: 1 + 0.75 * (2 - 1) = 1.75.
    EXPECT_FLOAT_EQ(m_node->getScaleX(), 1.75f);
}

TEST_F(ActionManagerTest, ActionsRetainTheirTargetWhileRunning) {
    Node* node = Node::create();
    m_scene->addChild(node);
    // Ending a frame drains the autorelease pool, which leaves the parent's reference as the one
    // counted below.
    step();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node->getReferenceCount(), 2u);
    node->stopAllActions();
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionManagerTest, ARunningActionKeepsItsNodeAliveAfterRemoval) {
    std::vector<std::string> log;
    Node* node = enginetest::LoggingNode::create(&log, "node");
    m_scene->addChild(node);
    node->runAction(DelayTime::create(1.0f));
    step();
    // Passing false keeps the action running, so after the parent lets go the action holds the
    // last reference.
    node->removeFromParentAndCleanup(false);
    step();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "node:destroyed"), 0);
    // This drops the last reference and destroys the node, so the pointer must not be used
    // afterwards; the log outlives it and tells the result.
    node->stopAllActions();
    EXPECT_EQ(std::count(log.begin(), log.end(), "node:destroyed"), 1);
}

TEST_F(ActionManagerTest, ActionsOnANodeNotYetOnStageWaitAndCountFromItsEntry) {
    Node* waiting = Node::create();
    int calls = 0;
    waiting->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })));
    // The node has no parent here; the waiting action's reference keeps it alive when the pool is
    // drained. Sixty frames are twice the delay, yet no time may count.
    step(60);
    EXPECT_EQ(calls, 0);
    m_scene->addChild(waiting);
    step(29);
    EXPECT_EQ(calls, 0);
    // 29 + 2 = 31 frames since entry, so the call may fall in frame 30 or 31 but not earlier.
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionManagerTest, StoppingAllActionsFromInsideACallbackIsSafe) {
    int after = 0;
    // The first call stops the very sequence it runs in, so the second call must not follow, and
    // the endless move below must end too.
    m_node->runAction(Sequence::create(CallFunc::create([this] { m_node->stopAllActions(); }),
                                       CallFunc::create([&after] { ++after; })));
    m_node->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionRunsOnlyOnceAtATime) {
    Action* move = MoveBy::create(1.0f, {10, 0});
    m_node->runAction(move);
    // Running an action that is already running must not add a second entry.
    m_node->runAction(move);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
}

} // namespace
