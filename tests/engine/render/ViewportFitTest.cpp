/*
 * Checks the arithmetic that fits a fixed design area into a window and converts points between
 * the two. The tables give window sizes with the expected scale, viewport and points, and every
 * fit is a fresh object built from two sizes. Clicks go through designPointAt, which can refuse a
 * point, while windowToDesign answers for points outside the picture too.
 */
#include "engine/render/ViewportFit.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ViewportFit;

namespace {

const Size kDesign(1024.0f, 768.0f);

struct FitCase {
    const char* name;
    Size window;
    float scale;
    Rect viewport;
    ViewportFit::PixelRect pixels;
    bool bars;
};

// The design area always shows whole: one scale on both axes, centred, bars on the sides that are
// left over.
TEST(ViewportFit, ScalesTheWholeDesignAreaIntoAnyWindow) {
    // The smaller axis ratio wins. For 1280 x 800 that is 800 / 768 = 1.04167 rather than 1.25, so
    // the picture is 1066.667 wide and half of the remaining 213.333 is the left bar. In whole
    // pixels the edges 106.667 and 1173.333 become 107 and 1173, which makes the width 1066, not
    // 1067.
    const FitCase cases[] = {
        {"the design size", {1024, 768}, 1.0f, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false},
        {"a wider laptop: pillarbox",
         {1280, 800},
         800.0f / 768,
         {106.667f, 0, 1066.667f, 800},
         {107, 0, 1066, 800},
         true},
        {"a smaller 4:3 window", {800, 600}, 800.0f / 1024, {0, 0, 800, 600}, {0, 0, 800, 600}, false},
        {"a retina tablet", {2048, 1536}, 2.0f, {0, 0, 2048, 1536}, {0, 0, 2048, 1536}, false},
        {"portrait: letterbox", {768, 1024}, 0.75f, {0, 224, 768, 576}, {0, 224, 768, 576}, true},
        {"the full 1366x768 screen", {1366, 768}, 1.0f, {171, 0, 1024, 768}, {171, 0, 1024, 768}, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewportFit fit(c.window, kDesign);
        EXPECT_NEAR(fit.getScale(), c.scale, 1e-5f);
        EXPECT_NEAR(fit.getViewport().origin.x, c.viewport.origin.x, 0.01f);
        EXPECT_NEAR(fit.getViewport().origin.y, c.viewport.origin.y, 0.01f);
        EXPECT_NEAR(fit.getViewport().size.width, c.viewport.size.width, 0.01f);
        EXPECT_NEAR(fit.getViewport().size.height, c.viewport.size.height, 0.01f);
        EXPECT_EQ(fit.getPixelViewport(), c.pixels);
        EXPECT_EQ(fit.hasBars(), c.bars);
    }
}

struct PointCase {
    const char* name;
    Size window;
    Vec2 pixel;
    Vec2 design;
};

// Window pixels have y down from the top, design units y up from the bottom.
TEST(ViewportFit, MapsPointsBothWays) {
    // In the small window the scale is 800 / 1024 = 0.78125, so pixel (400, 150) gives x = 400 /
    // 0.78125 = 512 and y = 768 - 150 / 0.78125 = 576. Points on the picture's edge count as
    // inside.
    const PointCase cases[] = {
        {"top-left of a 1:1 window", {1024, 768}, {0, 0}, {0, 768}},
        {"centre of a pillarboxed window", {1280, 800}, {640, 400}, {512, 384}},
        {"bottom-left corner of the picture", {1280, 800}, {106.667f, 800}, {0, 0}},
        {"top-right corner of the picture", {1280, 800}, {1173.333f, 0}, {1024, 768}},
        {"a small window", {800, 600}, {400, 150}, {512, 576}},
        {"top edge of a letterboxed picture", {768, 1024}, {384, 224}, {512, 768}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewportFit fit(c.window, kDesign);
        const std::optional<Vec2> design = fit.designPointAt(c.pixel);
        ASSERT_TRUE(design.has_value());
        EXPECT_NEAR(design->x, c.design.x, 0.01f);
        EXPECT_NEAR(design->y, c.design.y, 0.01f);
        // The way back starts from the table's point, not from the result above, so an error in
        // one direction can't cancel one in the other.
        const Vec2 back = fit.designToWindow(c.design);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01f);
    }
}

TEST(ViewportFit, APointOnABarHitsNothingButStillMapsForADrag) {
    // The left pillar point is 56.667 pixels left of the picture, and -56.667 / 1.04167 = -54.4
    // design units. Values below 0 or past the design size are expected and not clamped.
    const struct {
        const char* name;
        Size window;
        Vec2 pixel;
        Vec2 design;
    } cases[] = {
        {"left pillar", {1280, 800}, {50, 400}, {-54.4f, 384}},
        {"right pillar", {1280, 800}, {1240, 400}, {1088, 384}},
        {"letterbox above", {768, 1024}, {384, 100}, {512, 933.333f}},
        {"letterbox below", {768, 1024}, {384, 900}, {512, -133.333f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewportFit fit(c.window, kDesign);
        EXPECT_FALSE(fit.designPointAt(c.pixel).has_value());
        const Vec2 design = fit.windowToDesign(c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 0.01f);
        EXPECT_NEAR(design.y, c.design.y, 0.01f);
    }
}

TEST(ViewportFit, AnEmptyWindowOrDesignIsTheWindowItself) {
    // One zero side is enough to give up scaling. The scale falls back to 1, never 0, and the
    // viewport covers the window.
    for (const Size& design : {Size(0, 0), Size(1024, 0)}) {
        const ViewportFit fit(Size(640, 480), design);
        EXPECT_FLOAT_EQ(fit.getScale(), 1.0f);
        EXPECT_EQ(fit.getViewport(), Rect(0, 0, 640, 480));
        EXPECT_FALSE(fit.hasBars());
    }
    const ViewportFit empty(Size(0, 0), kDesign);
    EXPECT_FLOAT_EQ(empty.getScale(), 1.0f);
    EXPECT_FALSE(empty.hasBars());
}

} // namespace
