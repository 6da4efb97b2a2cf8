/*
 * Wraps plain actions in easing curves, runs them on a node and reads the node back after frames
 * of a chosen length. One test takes its curves from a table and samples the same 0 to 100 move at
 * a quarter, at half and at the end. The other stops an eased action by its tag and checks that
 * the scale then stays put.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"

#include <functional>

using namespace engine;

namespace {

class ActionEaseTest : public enginetest::EngineFixture {};

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Expected x after 0.25 s and 0.5 s of the one-second move. For exponential in that is 100 *
    // 2^(10 * (0.25 - 1)) = 0.552 and 100 * 2^-5 = 3.125.
    float atQuarter;
    float atHalf;
};

// Positions of a 0 -> 100 move eased by each curve, a quarter and half of the way through.
TEST_F(ActionEaseTest, CurvesShapeTheProgressAndKeepTheEnds) {
    const EaseCase cases[] = {
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.552f, 3.125f},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 82.32f, 96.875f},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 1.5625f,
         50.0f},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 47.27f, 76.56f},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 2.73f, 23.44f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = showScene();
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(c.wrap(MoveTo::create(1.0f, {100, 0})));
        step(1, 0.25f);
        // The table values are rounded, hence the tolerance; the end value below has to match as a
        // float.
        EXPECT_NEAR(node->getPositionX(), c.atQuarter, 0.05f);
        step(1, 0.25f);
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 0.05f);
        step(1, 0.5f);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        Director::reset();
    }
}

TEST_F(ActionEaseTest, AnEasedActionCanBeStoppedByTag) {
    Scene* scene = showScene();
    Node* node = Node::create();
    scene->addChild(node);
    Action* eased = node->runAction(EaseBounceOut::create(ScaleTo::create(1.0f, 2.0f)));
    // The tag goes on the easing wrapper that runAction returned, not on the ScaleTo inside it.
    eased->setTag(7);
    step(1, 0.25f);
    const float scale = node->getScale();
    node->stopActionByTag(7);
    step(1, 0.25f);
    EXPECT_EQ(node->getScale(), scale);
}

} // namespace
