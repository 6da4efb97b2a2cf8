/*
 * Checks that a CachedDrawing, which draws its children into a picture and copies that into each
 * frame, looks the same as the children drawn directly and redraws the picture only when needed.
 * Placed builds the same scene either way, under a parent carrying position, scale and opacity.
 * The look tests compare the two frames within a small tolerance; the redraw tests count how often
 * the picture was drawn across several frames.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/CachedDrawing.h"
#include "engine/render/DrawCallLog.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdlib>

using engine::CachedDrawing;
using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Size;
using engine::Vec2;

namespace {

const Size kArea(200, 120);

// An opaque ground with a thick translucent band and a hairline on it, and a translucent disc that
// hangs over the ground's edge onto whatever lies below.
void DrawScene(DrawNode* node) {
    node->drawSolidRect(Vec2(0, 0), Vec2(150, 120), Color4F(0.2f, 0.6f, 0.3f, 1.0f));
    node->drawPolygon({Vec2(10, 40), Vec2(190, 50), Vec2(185, 70), Vec2(15, 60)},
                      Color4F(1, 0.9f, 0.4f, 0.55f), 2.0f, Color4F(0.3f, 0.2f, 0.1f, 1));
    node->drawLine(Vec2(20, 100), Vec2(130, 20), Color4F(0, 0, 1, 1));
    std::vector<Vec2> disc;
    for (int i = 0; i < 24; ++i) {
        // 24 points, 15 degrees apart, around (150, 90). The disc reaches x = 180, 30 past the
        // ground's right edge at 150 but still inside the 200 wide area, so the cache doesn't cut
        // it off.
        const float angle = 6.2831853f * static_cast<float>(i) / 24.0f;
        disc.emplace_back(150 + 30 * std::cos(angle), 90 + 25 * std::sin(angle));
    }
    node->drawPolygon(disc, Color4F(0.9f, 0.1f, 0.1f, 0.5f), 0, Color4F());
}

class CachedDrawingTest : public RenderFixture {
protected:
    // A parent placing the drawing; the drawing directly, or cached.
    engine::Node* Placed(bool cached, float scale, std::uint8_t opacity = 255, Vec2 at = Vec2(40, 30)) {
        // Placement goes on the parent in both variants, so the cached node has to pick up scale,
        // opacity and subpixel offset from above.
        engine::Node* parent = engine::Node::create();
        parent->setPosition(at);
        parent->setScale(scale);
        parent->setOpacity(opacity);
        DrawNode* drawing = DrawNode::create();
        DrawScene(drawing);
        if (!cached) {
            parent->addChild(drawing);
            return parent;
        }
        m_cached = CachedDrawing::create(kArea);
        m_cached->addChild(drawing);
        parent->addChild(m_cached);
        return parent;
    }

    // Pixels whose channels differ by more than a rounding's worth between two frames.
    static int CountDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int count = 0;
        // Four bytes a pixel, of which the first three are compared. A channel may be off by 3; at
        // 4 the pixel counts, once, since the break skips its other channels.
        for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4) {
            for (std::size_t channel = i; channel < i + 3; ++channel) {
                if (std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])) > 3) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    // Null until Placed builds a cached variant or a test creates the node itself.
    CachedDrawing* m_cached = nullptr;
};

struct LookCase {
    const char* name;
    float scale;
    std::uint8_t opacity;
    Vec2 at;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// besides the fixture's.
class CachedDrawingLookTest : public CachedDrawingTest, public testing::WithParamInterface<LookCase> {};

// One picture pixel per frame pixel at any scale and place, and translucent parts blend onto the frame
// as they would have: the frame is the one the children draw themselves, pixel for pixel.
TEST_P(CachedDrawingLookTest, TheFrameIsTheOneTheChildrenDrawThemselves) {
    const LookCase& c = GetParam();
    const Color4B clear(60, 70, 200, 255);
    drawFrame(Placed(false, c.scale, c.opacity, c.at), clear);
    // Copied, because the next drawFrame overwrites m_frame.
    const std::vector<std::uint8_t> direct = m_frame;
    drawFrame(Placed(true, c.scale, c.opacity, c.at), clear);
    ASSERT_NE(m_cached->getPicture(), nullptr);
    // Not stretched: as many pixels as the area covers, and one more where it starts between two.
    EXPECT_NEAR(m_cached->getPicture()->getPixelWidth(), kArea.width * c.scale, 1.0f);
    // At 0.72 the area is 86.4 pixels high, so a picture of 86 or 87 passes.
    EXPECT_NEAR(m_cached->getPicture()->getPixelHeight(), kArea.height * c.scale, 1.0f);
    EXPECT_EQ(CountDifferences(direct, m_frame), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, CachedDrawingLookTest,
                         testing::Values(LookCase{"AsDrawn", 1.0f, 255, Vec2(40, 30)},
                                         LookCase{"Small", 0.72f, 255, Vec2(40, 30)},
                                         LookCase{"Enlarged", 2.5f, 255, Vec2(40, 30)},
                                         LookCase{"HalfOpaque", 1.0f, 128, Vec2(40, 30)},
                                         LookCase{"BetweenPixels", 0.72f, 255, Vec2(40.3f, 30.6f)}),
                         [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(CachedDrawingTest, AStillDrawingIsDrawnOnceAndThenCopiedEachFrame) {
    engine::Node* root = Placed(true, 1.0f);
    engine::DrawCallLog log;
    for (int frame = 0; frame < 3; ++frame) {
        // Cleared before each frame, so the log ends up holding the third frame alone, while the
        // picture count below runs over all three.
        log.clear();
        m_renderer->setDrawCallLog(&log);
        drawFrame(root);
        m_renderer->setDrawCallLog(nullptr);
    }
    EXPECT_EQ(m_cached->getPictureDrawCount(), 1);
    // The frame's clear and one copy of the picture: none of the children's geometry.
    ASSERT_EQ(log.calls().size(), 2u);
    EXPECT_EQ(log.calls()[1].kind, engine::DrawCallLog::Kind::Copy);
}

struct RedrawCase {
    const char* name;
    std::function<void(engine::Node* parent, CachedDrawing* cached)> change;
    // Picture draws over the whole test, the first frame's included: 1 means the picture was
    // reused, 2 that the change cost one redraw.
    int pictureDraws;
};

class CachedDrawingRedrawTest : public CachedDrawingTest, public testing::WithParamInterface<RedrawCase> {};

TEST_P(CachedDrawingRedrawTest, ThePictureIsDrawnAgainOnlyWhenItWouldLookOtherwise) {
    engine::Node* root = Placed(true, 1.0f);
    drawFrame(root);
    GetParam().change(root, m_cached);
    drawFrame(root);
    // A second frame after the change shows that the redraw happens once and isn't repeated while
    // nothing changes.
    drawFrame(root);
    EXPECT_EQ(m_cached->getPictureDrawCount(), GetParam().pictureDraws);
}

// Moving by whole units, from (40, 30) to (300, 200), keeps the picture. Half a unit puts its edge
// between pixels and needs a new one, as do a new size, opacity or tint.
INSTANTIATE_TEST_SUITE_P(
    Changes, CachedDrawingRedrawTest,
    testing::Values(RedrawCase{"Moved", [](engine::Node* p, CachedDrawing*) { p->setPosition(300, 200); }, 1},
                    RedrawCase{"MovedBetweenPixels",
                               [](engine::Node* p, CachedDrawing*) { p->setPosition(300.5f, 200); }, 2},
                    RedrawCase{"Invalidated", [](engine::Node*, CachedDrawing* c) { c->invalidate(); }, 2},
                    RedrawCase{"Enlarged", [](engine::Node* p, CachedDrawing*) { p->setScale(2.1f); }, 2},
                    RedrawCase{"Faded", [](engine::Node* p, CachedDrawing*) { p->setOpacity(100); }, 2},
                    RedrawCase{
                        "Tinted",
                        [](engine::Node* p, CachedDrawing*) { p->setColor(engine::Color3B(255, 0, 0)); }, 2}),
    [](const testing::TestParamInfo<RedrawCase>& info) { return info.param.name; });

TEST_F(CachedDrawingTest, ChildrenDrawOnlyInsideTheArea) {
    m_cached = CachedDrawing::create(Size(50, 50));
    DrawNode* drawing = DrawNode::create();
    drawing->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
    m_cached->addChild(drawing);
    drawFrame(m_cached);
    // Both points lie in the 100 x 100 rectangle, but (75, 75) is outside the 50 x 50 area.
    EXPECT_TRUE(colourNear(pixelAt(25, 25), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colourNear(pixelAt(75, 75), Color4B(0, 0, 0, 255)));
}

TEST_F(CachedDrawingTest, AHiddenOrFlatDrawingMakesNoPicture) {
    engine::Node* root = Placed(true, 1.0f);
    // Hidden and scaled to zero are tried one after the other, each with its own frame; a picture
    // made in either would still be there at the end.
    m_cached->setVisible(false);
    drawFrame(root);
    m_cached->setVisible(true);
    m_cached->setScale(0.0f);
    drawFrame(root);
    EXPECT_EQ(m_cached->getPicture(), nullptr);
    EXPECT_EQ(countPixelsUnlike(Color4B(0, 0, 0, 255)), 0);
}

} // namespace
