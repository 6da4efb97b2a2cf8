/*
 * Checks which value a fade, tint or rotation starts from and when it first changes the node. A
 * table runs the three kinds of fade on one shared node, reading the opacity right after the
 * start, halfway and at the end. The other tests start from a value left by a stopped fade or set
 * by hand, and compare the midpoint with the mean of start and target.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

using FadeToTest = enginetest::NodeOnStageFixture;

struct FadeCase {
    const char* name;
    std::uint8_t startOpacity;
    int kind; // 0 fade in, 1 fade out, 2 fade to 200
    // Opacity read after runAction and before any frame. Fade in already shows 0 here, while the
    // other kinds leave the starting value alone.
    std::uint8_t atStart;
    std::uint8_t halfway;
    std::uint8_t atEnd;
};

TEST_F(FadeToTest, FadesStartFromTheirStartingValue) {
    const FadeCase cases[] = {
        {"fade in sets transparent first", 255, 0, 0, 128, 255},
        {"fade out from full", 255, 1, 255, 128, 0},
        {"fade out from half", 100, 1, 100, 50, 0},
        {"fade to from zero", 0, 2, 0, 100, 200},
        {"fade to from above", 250, 2, 250, 225, 200},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The node is shared by all cases; the previous fade has run its full second by now, so it
        // cannot overwrite this value.
        m_node->setOpacity(c.startOpacity);
        // The casts give the branches of the conditional one common pointer type.
        Action* fade = c.kind == 0   ? static_cast<Action*>(FadeIn::create(1.0f))
                       : c.kind == 1 ? static_cast<Action*>(FadeOut::create(1.0f))
                                     : static_cast<Action*>(FadeTo::create(1.0f, 200));
        m_node->runAction(fade);
        EXPECT_EQ(m_node->getOpacity(), c.atStart);
        step(1, 0.5f);
        // Midpoints such as 255 / 2 = 127.5 do not fit a byte, so either neighbour is accepted.
        EXPECT_NEAR(m_node->getOpacity(), c.halfway, 1);
        step(1, 0.5f);
        EXPECT_EQ(m_node->getOpacity(), c.atEnd);
    }
}

TEST_F(FadeToTest, AFadeOutStartedAfterStoppingAFadeInContinuesFromThere) {
    Action* in = m_node->runAction(FadeIn::create(1.0f));
    in->setTag(0);
    step(1, 0.25f);
    const std::uint8_t reached = m_node->getOpacity();
    m_node->stopActionByTag(0);
    Action* out = m_node->runAction(FadeOut::create(1.0f));
    out->setTag(1);
    // Fade out takes the current opacity as its start, about 64 after a quarter second, and does
    // not jump to 255 first.
    EXPECT_EQ(m_node->getOpacity(), reached);
    step(1, 0.5f);
    EXPECT_NEAR(m_node->getOpacity(), reached / 2, 1);
}

TEST_F(FadeToTest, TintAndZeroLengthTintApplyAtTheFirstStep) {
    m_node->runAction(TintTo::create(0.0f, 251, 213, 115));
    // Even a tint of no length leaves the colour alone until a frame is stepped.
    EXPECT_EQ(m_node->getColor(), Color3B::WHITE);
    step();
    EXPECT_EQ(m_node->getColor(), Color3B(251, 213, 115));
    m_node->runAction(TintTo::create(1.0f, Color3B(51, 13, 215)));
    step(1, 0.5f);
    // Halfway per channel: (251 + 51) / 2 = 151, (213 + 13) / 2 = 113, (115 + 215) / 2 = 165.
    EXPECT_EQ(m_node->getColor(), Color3B(151, 113, 165));
}

TEST_F(FadeToTest, RotateToTurnsFromTheCurrentAngle) {
    m_node->setRotation(10);
    m_node->runAction(RotateTo::create(1.0f, 90));
    step(1, 0.5f);
    // 10 + (90 - 10) * 0.5 = 50.
    EXPECT_FLOAT_EQ(m_node->getRotation(), 50.0f);
}

} // namespace
