/*
 * Checks how composed actions share out frame time: in a row, side by side, repeated a set number
 * of times and without end. Marker actions write their name and the current frame number to a log,
 * so a test can compare both the order and the frame of each call. Frames have to be stepped
 * through the fixture's own helper, as it keeps that number in step with the engine.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

class SequenceTest : public enginetest::NodeOnStageFixture {
protected:
    FiniteTimeAction* mark(const std::string& what) {
        // The text is copied because the call runs after mark has returned; the frame number is
        // read when it runs.
        return CallFunc::create([this, what] { m_log.push_back(what + "@" + std::to_string(m_frame)); });
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so marks made in the first frame carry the number 1.
            ++m_frame;
            step(1, dt);
        }
    }
    std::vector<std::string> m_log;
    int m_frame = 0;
};

TEST_F(SequenceTest, InstantActionsAfterAFinishedStepRunInTheSameFrame) {
    m_node->runAction(Sequence::create(mark("a"), DelayTime::create(0.0f), mark("b"), DelayTime::create(0.2f),
                                       mark("c"), mark("d")));
    frames(3, 0.1f);
    // The zero delay ends at once and passes frame 1's 0.1 s on to the 0.2 s delay, which
    // therefore ends in frame 2, not 3.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a@1", "b@1", "c@2", "d@2"}));
}

TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextAction) {
    m_node->runAction(Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveBy::create(1.0f, {0, 100})));
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 10.0f);
    // The first move uses 0.25 s of the 0.5 s frame; the other 0.25 s moves y by 100 * 0.25 = 25.
    EXPECT_FLOAT_EQ(m_node->getPositionY(), 25.0f);
}

TEST_F(SequenceTest, ALaterMoveStartsFromWhereTheEarlierOneEnded) {
    m_node->setPosition(5, 5);
    m_node->runAction(Sequence::create(MoveTo::create(0.1f, {50, 5}), MoveTo::create(0.1f, {50, 50})));
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 27.5f);
    frames(1, 0.05f);
    frames(1, 0.05f);
    // The second move reads its start when its turn comes. Had it kept (5, 5) from the beginning,
    // x would be back at 27.5 here.
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(m_node->getPositionY(), 27.5f);
}

TEST_F(SequenceTest, SpawnRunsSideBySideUntilTheLongestEnds) {
    m_node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2f, {20, 0}), ScaleTo::create(0.4f, 3.0f), mark("spawn-step")),
        mark("end")));
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 20.0f);
    // The spawn lasts as long as its 0.4 s scale, which is now halfway: 1 + (3 - 1) * 0.5 = 2. The
    // shorter move has ended and stays at 20.
    EXPECT_FLOAT_EQ(m_node->getScale(), 2.0f);
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(m_node->getScale(), 3.0f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"spawn-step@1", "end@4"}));
}

TEST_F(SequenceTest, RepeatRunsTheGivenNumberOfTimes) {
    m_node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), mark("tick")), 3));
    // Three frames more than needed, to show that no fourth tick comes.
    frames(6, 0.1f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(SequenceTest, RepeatForeverLoopsAndAnInstantBodyRunsOncePerFrame) {
    m_node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.2f, {10, 0}), mark("lap"))));
    frames(4, 0.1f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 20.0f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"lap@2", "lap@4"}));

    m_log.clear();
    m_node->stopAllActions();
    // This body takes no time, so looping until the frame's time is used up would never end; one
    // run per frame is expected.
    m_node->runAction(RepeatForever::create(mark("frame")));
    frames(3, 0.1f);
    // The frame counter is not reset along with the log, so it goes on from 4.
    EXPECT_EQ(m_log, (std::vector<std::string>{"frame@5", "frame@6", "frame@7"}));
}

} // namespace
