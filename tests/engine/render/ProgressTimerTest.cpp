/*
 * Draws progress timers and reads pixels back to check that the filled share of the picture
 * matches the percentage, both as a bar and as a radial sweep. The shared fixture supplies a timer
 * over a plain white picture. The bar and radial tests set type, direction and percentage, draw a
 * frame and probe it, where white means filled and black means the bare background. Their cases
 * come from tables, while content size, tint and opacity have single tests.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

using engine::Color4B;
using engine::ProgressTimer;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

class ProgressTimerTest : public RenderFixture {
protected:
    // A white picture under a timer centred at (400, 400).
    ProgressTimer* makeTimer(int width, int height) {
        writeImage("bar.png", width, height, kWhite);
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
        timer->setPosition(400, 400);
        return timer;
    }
};

// The scale factor is set before the picture is loaded: 200 x 40 pixels over a factor of 2 give
// 100 x 20 units.
TEST_F(ProgressTimerTest, ContentSizeIsTheSpritesAndNoSpriteGivesNone) {
    engine::Director::getInstance()->setContentScaleFactor(2.0f);
    ProgressTimer* timer = makeTimer(200, 40);
    EXPECT_EQ(timer->getContentSize(), Size(100, 20));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// The bar is 200 units long, so the filled length is twice the percentage after clamping to
// 0..100.
struct BarCase {
    float percentage;
    // Distance of the fill's end from the start edge, in design units.
    float filled;
};

class ProgressBarTest : public ProgressTimerTest, public testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, HorizontalBarGrowsFromTheLeft) {
    ProgressTimer* timer = makeTimer(200, 20);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(GetParam().percentage);
    drawFrame(timer);
    // A 200-unit picture centred on 400 starts at 300. At 25 percent the fill ends at 350, and the
    // probes near that end sit at 348 and 352.
    const float end = 300.0f + GetParam().filled;
    if (GetParam().filled > 0.0f) {
        EXPECT_TRUE(colourNear(pixelAt(301, 400), kWhite, 10));
        EXPECT_TRUE(colourNear(pixelAt(end - 2, 405), kWhite, 10));
    }
    // A full bar ends where the picture does, so black beyond it would prove nothing about the
    // fill.
    if (GetParam().filled < 200.0f) {
        EXPECT_TRUE(colourNear(pixelAt(end + 2, 400), kBlack, 10));
    }
}

TEST_P(ProgressBarTest, VerticalBarGrowsFromTheBottom) {
    ProgressTimer* timer = makeTimer(20, 200);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0.5f, 0));
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setPercentage(GetParam().percentage);
    drawFrame(timer);
    // Design y grows upwards, so 300 is the bottom edge of the picture here.
    const float end = 300.0f + GetParam().filled;
    if (GetParam().filled > 0.0f) {
        EXPECT_TRUE(colourNear(pixelAt(400, 301), kWhite, 10));
        EXPECT_TRUE(colourNear(pixelAt(405, end - 2), kWhite, 10));
    }
    if (GetParam().filled < 200.0f) {
        EXPECT_TRUE(colourNear(pixelAt(400, end + 2), kBlack, 10));
    }
}

// The last two cases pin the clamping: 150 fills like 100, and -20 fills like 0.
INSTANTIATE_TEST_SUITE_P(Percentages, ProgressBarTest,
                         testing::Values(BarCase{0, 0}, BarCase{10, 20}, BarCase{25, 50}, BarCase{50, 100},
                                         BarCase{99, 198}, BarCase{100, 200}, BarCase{150, 200},
                                         BarCase{-20, 0}));

struct RadialCase {
    float percentage;
    bool reverse;
    // Filled state of the quadrants: top right, bottom right, bottom left, top left.
    bool quadrants[4];
};

class ProgressRadialTest : public ProgressTimerTest, public testing::WithParamInterface<RadialCase> {};

TEST_P(ProgressRadialTest, SweepsFromTwelveOClock) {
    const RadialCase& c = GetParam();
    ProgressTimer* timer = makeTimer(200, 200);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    drawFrame(timer);
    // Same order as the quadrants array, clockwise from the top right. Each probe lies on a
    // diagonal, as far as possible from the quadrant borders where the sweep's edge falls.
    const Vec2 probes[4] = {Vec2(450, 450), Vec2(450, 350), Vec2(350, 350), Vec2(350, 450)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(colourNear(pixelAt(probes[i].x, probes[i].y), c.quadrants[i] ? kWhite : kBlack, 10))
            << "quadrant " << i;
    }
}

// A reversed sweep fills the array from its end: 75 percent takes top left, bottom left and bottom
// right, leaving the top right black.
INSTANTIATE_TEST_SUITE_P(Sweeps, ProgressRadialTest,
                         testing::Values(RadialCase{25, false, {true, false, false, false}},
                                         RadialCase{25, true, {false, false, false, true}},
                                         RadialCase{75, true, {false, true, true, true}},
                                         RadialCase{50, false, {true, true, false, false}},
                                         RadialCase{100, true, {true, true, true, true}},
                                         RadialCase{0, true, {false, false, false, false}}));

TEST_F(ProgressTimerTest, TintOfTheTimerColoursThePicture) {
    ProgressTimer* timer = makeTimer(100, 100);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setReverseDirection(true);
    timer->setPercentage(100);
    timer->setColor(engine::Color3B(255, 0, 0));
    drawFrame(timer);
    EXPECT_TRUE(colourNear(pixelAt(410, 410), Color4B(255, 0, 0, 255), 10));
    // The same full timer is drawn again, so only the opacity can empty the frame.
    timer->setOpacity(0);
    drawFrame(timer);
    EXPECT_EQ(countPixelsUnlike(kBlack), 0);
}

} // namespace
