/*
 * Draws shapes through a DrawNode into a frame and reads pixels back. Shapes that need no node
 * state are table cases: a function adds them to a new node, one frame is drawn on black, and
 * selected points are compared with expected colours. The other tests cover node position and
 * tint, zero scale, clearing and input without area, where the check is mostly that no pixel
 * differs from black.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/DrawNode.h"

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

namespace {

class DrawNodeTest : public RenderFixture {};

struct PixelExpectation {
    Vec2 point;
    Color4B colour;
};

// One picture: build adds the shapes, and points inside and outside their edges pin down where the
// colour ends.
struct ShapeCase {
    std::string name;
    std::function<void(DrawNode*)> build;
    std::vector<PixelExpectation> expectations;
};

class DrawNodeShapeTest : public DrawNodeTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(DrawNodeShapeTest, FillsAndBordersWhereExpected) {
    DrawNode* node = DrawNode::create();
    GetParam().build(node);
    drawFrame(node, Color4B(0, 0, 0, 255));
    for (const PixelExpectation& e : GetParam().expectations) {
        EXPECT_TRUE(colourNear(pixelAt(e.point.x, e.point.y), e.colour))
            << "at " << e.point.x << ", " << e.point.y;
    }
}

const Color4B kBlack(0, 0, 0, 255);

INSTANTIATE_TEST_SUITE_P(
    Shapes, DrawNodeShapeTest,
    testing::Values(
        ShapeCase{"SolidRect",
                  [](DrawNode* n) { n->drawSolidRect(Vec2(100, 100), Vec2(300, 200), Color4F(1, 0, 0, 1)); },
                  {{Vec2(200, 150), Color4B(255, 0, 0, 255)},
                   {Vec2(101, 101), Color4B(255, 0, 0, 255)},
                   {Vec2(305, 150), kBlack},
                   {Vec2(200, 205), kBlack}}},
        // White at 70 % over black, with a dark grey border 3 wide centred on the edge.
        ShapeCase{"TranslucentFillWithBorder",
                  [](DrawNode* n) {
                      // The border covers 98.5 to 101.5 across the edge at y = 100: 100 is border,
                      // 104 fill, 96 background. The colours are 0.7 * 255 = 178.5, taken as 179,
                      // and 0.2 * 255 = 51.
                      const Vec2 box[4] = {Vec2(100, 100), Vec2(300, 100), Vec2(300, 200), Vec2(100, 200)};
                      n->drawPolygon(box, 4, Color4F(1, 1, 1, 0.7f), 3, Color4F(0.2f, 0.2f, 0.2f, 1));
                  },
                  {{Vec2(200, 150), Color4B(179, 179, 179, 255)},
                   {Vec2(200, 100), Color4B(51, 51, 51, 255)},
                   {Vec2(300, 150), Color4B(51, 51, 51, 255)},
                   {Vec2(300, 200), Color4B(51, 51, 51, 255)},
                   {Vec2(200, 104), Color4B(179, 179, 179, 255)},
                   {Vec2(200, 96), kBlack}}},
        // An L: the notch at the top right stays empty.
        ShapeCase{"ConcavePolygon",
                  [](DrawNode* n) {
                      // Filled as its convex hull, the shape would be closed by an edge from (300,
                      // 150) to (150, 300), where x + y is 450. (200, 200) lies within that and
                      // would turn green; (250, 250) lies beyond it.
                      n->drawPolygon({Vec2(100, 100), Vec2(300, 100), Vec2(300, 150), Vec2(150, 150),
                                      Vec2(150, 300), Vec2(100, 300)},
                                     Color4F(0, 1, 0, 1), 0, Color4F(0, 0, 0, 0));
                  },
                  {{Vec2(250, 125), Color4B(0, 255, 0, 255)},
                   {Vec2(125, 250), Color4B(0, 255, 0, 255)},
                   {Vec2(250, 250), kBlack},
                   {Vec2(200, 200), kBlack}}},
        ShapeCase{"RectOutlineAndLine",
                  [](DrawNode* n) {
                      // The rectangle's middle stays black because drawRect makes an outline only.
                      // The point at x = 403 checks that the line reaches less than 3 to its
                      // right.
                      n->drawRect(Vec2(100, 100), Vec2(300, 200), Color4F(0, 0, 1, 1));
                      n->drawLine(Vec2(400, 100), Vec2(400, 300), Color4F(1, 1, 0, 1));
                  },
                  {{Vec2(200, 100), Color4B(0, 0, 255, 255)},
                   {Vec2(200, 150), kBlack},
                   {Vec2(400, 200), Color4B(255, 255, 0, 255)},
                   {Vec2(403, 200), kBlack}}},
        ShapeCase{"LaterShapesDrawOnTop",
                  [](DrawNode* n) {
                      n->drawSolidRect(Vec2(100, 100), Vec2(300, 300), Color4F(1, 0, 0, 1));
                      n->drawSolidRect(Vec2(150, 150), Vec2(250, 250), Color4F(0, 0, 1, 1));
                  },
                  {{Vec2(200, 200), Color4B(0, 0, 255, 255)}, {Vec2(120, 120), Color4B(255, 0, 0, 255)}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(DrawNodeTest, NodeOpacityColourAndPositionApply) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
    node->setPosition(400, 300);
    node->setOpacity(128);
    node->setColor(engine::Color3B(255, 0, 0));
    drawFrame(node);
    // White times the red tint at 128 / 255 over black gives 128, 0, 0. The second point lies
    // where the rectangle would be had the position been ignored.
    EXPECT_TRUE(colourNear(pixelAt(450, 350), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colourNear(pixelAt(50, 50), kBlack));
}

TEST_F(DrawNodeTest, ScaledToZeroDrawsNoDots) {
    DrawNode* node = DrawNode::create();
    // Outline, line and fill are all added, since each kind of shape could leave stray dots when
    // flattened.
    node->drawRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
    node->drawLine(Vec2(0, 0), Vec2(50, 80), Color4F(1, 1, 1, 1));
    node->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
    node->setPosition(300, 300);
    // Zero on both axes, then on one at a time, which squeezes the shapes to a line and not a
    // point.
    for (const Vec2& scale : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}) {
        node->setScale(scale.x, scale.y);
        drawFrame(node);
        EXPECT_EQ(countPixelsUnlike(kBlack), 0) << "scale " << scale.x << " x " << scale.y;
    }
}

TEST_F(DrawNodeTest, ClearRemovesEverything) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
    EXPECT_FALSE(node->isEmpty());
    node->clear();
    EXPECT_TRUE(node->isEmpty());
    drawFrame(node);
    EXPECT_EQ(countPixelsUnlike(kBlack), 0);
}

TEST_F(DrawNodeTest, DegenerateInputDrawsNothingAndDoesNotCrash) {
    DrawNode* node = DrawNode::create();
    // Two points make no polygon, so not even the border of width 2 is added. A null pointer is
    // allowed with a count of 0.
    node->drawPolygon({Vec2(10, 10), Vec2(20, 20)}, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
    node->drawPolygon(nullptr, 0, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
    EXPECT_TRUE(node->isEmpty());
    // Collinear points have no area.
    node->drawPolygon({Vec2(10, 10), Vec2(20, 10), Vec2(30, 10)}, Color4F(1, 1, 1, 1), 0,
                      Color4F(1, 1, 1, 1));
    // Only the frame is checked here; whether such a polygon counts as empty is left open.
    drawFrame(node);
    EXPECT_EQ(countPixelsUnlike(kBlack), 0);
}

} // namespace
