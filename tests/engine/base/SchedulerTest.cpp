/*
 * Steps frames of a chosen length and counts callback runs to pin down when scheduled work on a
 * node fires. The fixture supplies a running scene and a node on stage; a test registers a lambda
 * under a string key, steps, then compares its counter. The cases cover zero delays, periods,
 * replacing a key, keys shared by two nodes, nodes off stage and node destruction.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/base/Scheduler.h"

using namespace engine;

namespace {

using SchedulerTest = enginetest::NodeOnStageFixture;

class Ticker : public Node {
public:
    // Summing dt beside the count exposes a wrong frame time even when the number of updates is
    // right.
    void update(float dt) override {
        ++ticks;
        total += dt;
    }
    int ticks = 0;
    float total = 0.0f;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithTheFramesTime) {
    Ticker* ticker = createAutoreleased<Ticker>();
    m_scene->addChild(ticker);
    ticker->scheduleUpdate();
    step(3, 0.1f);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_FLOAT_EQ(ticker->total, 0.3f);
    ticker->unscheduleUpdate();
    step();
    EXPECT_EQ(ticker->ticks, 3);
}

TEST_F(SchedulerTest, OnceAfterZeroDelayMeansTheNextFrame) {
    int calls = 0;
    // Scheduled from inside a running callback: it must wait for the following frame.
    m_node->scheduleOnce(
        [this, &calls](float) { m_node->scheduleOnce([&calls](float) { ++calls; }, 0.0f, "inner"); }, 0.0f,
        "outer");
    step();
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_node->isScheduled("inner"));
}

struct IntervalCase {
    const char* name;
    float interval;
    int frames;
    int expectedCalls;
};

TEST_F(SchedulerTest, IntervalsFireOncePerPeriod) {
    // Twenty frames of 0.05 s make 1.0 s, which holds five periods of 0.2 s but not one of 2.0 s.
    const IntervalCase cases[] = {
        {"every frame", 0.0f, 10, 10},
        {"every 0.2 s at 0.05 s frames", 0.2f, 20, 5},
        {"period longer than the run", 2.0f, 20, 0},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        m_node->schedule([&calls](float) { ++calls; }, c.interval, "step");
        step(c.frames, 0.05f);
        EXPECT_EQ(calls, c.expectedCalls);
        // The callback refers to this round's counter, so it must be gone before the counter
        // leaves scope.
        m_node->unschedule("step");
    }
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleItself) {
    int calls = 0;
    m_node->schedule(
        [this, &calls](float) {
            if (++calls == 3) {
                m_node->unschedule("lives");
            }
        },
        0.2f, "lives");
    // These 2.0 s would hold ten periods, so a count of three proves that the callback stopped
    // itself.
    step(40, 0.05f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesAndRestartsIt) {
    int first = 0;
    int second = 0;
    m_node->scheduleOnce([&first](float) { ++first; }, 0.5f, "reenable");
    step(20, 0.02f);
    m_node->scheduleOnce([&second](float) { ++second; }, 0.5f, "reenable");
    // Each stretch lasts 0.4 s. The first timer would have fired at 0.5 s had it survived, and the
    // second has 0.1 s left; the next 0.2 s completes it.
    step(20, 0.02f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    step(10, 0.02f);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, KeysAreSeparatePerTarget) {
    Node* other = Node::create();
    m_scene->addChild(other);
    int mine = 0;
    int theirs = 0;
    m_node->scheduleOnce([&mine](float) { ++mine; }, 0.0f, "key");
    other->scheduleOnce([&theirs](float) { ++theirs; }, 0.0f, "key");
    other->unschedule("key");
    step();
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 0);
}

TEST_F(SchedulerTest, SchedulesOfANodeOffStageWaitForItsEntry) {
    Node* later = Node::create();
    later->retain(); // schedules do not keep a node alive
    int calls = 0;
    later->scheduleOnce([&calls](float) { ++calls; }, 0.1f, "k");
    step(20);
    EXPECT_EQ(calls, 0);
    m_scene->addChild(later);
    step(5);
    EXPECT_EQ(calls, 0);
    // The delay counts from entry, not from scheduling: it runs out in the sixth or seventh frame
    // on stage.
    step(2);
    EXPECT_EQ(calls, 1);
    later->release();
}

TEST_F(SchedulerTest, DestroyingANodeDropsItsSchedules) {
    std::vector<std::string> log;
    Node* node = enginetest::LoggingNode::create(&log, "n");
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0.0f, "k");
    step(); // the pool frees the node
    ASSERT_EQ(log.back(), "n:destroyed");
    // The node no longer exists here, so its address may be compared but not followed.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("k", node));
    step(3);
    EXPECT_EQ(calls, 0);
}

} // namespace
