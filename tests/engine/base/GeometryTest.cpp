/*
 * Checks transforms, rectangles and colour conversion on plain values, without any engine fixture.
 * A table maps single points through transforms, and further tests cover inverses, bounding boxes,
 * edge rules and byte rounding. Results that went through sine and cosine are compared with a
 * small tolerance.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct TransformCase {
    const char* name;
    AffineTransform transform;
    Vec2 in;
    Vec2 out;
};

TEST(GeometryTest, TransformsMapPoints) {
    // The last two cases fix the order of then: the left transform applies first. Scaling then
    // moving takes (1, 1) to (2, 2) and (3, 2); moving then scaling takes it to (2, 1) and (4, 2).
    const TransformCase cases[] = {
        {"identity", AffineTransform::IDENTITY, {3, 4}, {3, 4}},
        {"translation", AffineTransform::translation(10, -5), {1, 1}, {11, -4}},
        {"mirror x", AffineTransform::scaling(-1, 1), {2, 3}, {-2, 3}},
        {"clockwise quarter turn, y up", AffineTransform::rotationClockwise(90), {1, 0}, {0, -1}},
        {"clockwise quarter turn of up", AffineTransform::rotationClockwise(90), {0, 1}, {1, 0}},
        {"scale then move",
         AffineTransform::scaling(2, 2).then(AffineTransform::translation(1, 0)),
         {1, 1},
         {3, 2}},
        {"move then scale",
         AffineTransform::translation(1, 0).then(AffineTransform::scaling(2, 2)),
         {1, 1},
         {4, 2}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.transform.apply(c.in), c.out);
    }
}

TEST(GeometryTest, InverseUndoesTransformAndSingularIsDetected) {
    // The mirroring scale makes the determinant -2 * 0.5 = -1, so a negative determinant must
    // count as invertible too.
    const AffineTransform t = AffineTransform::rotationClockwise(33)
                                  .then(AffineTransform::scaling(-2, 0.5f))
                                  .then(AffineTransform::translation(7, 9));
    ASSERT_TRUE(t.isInvertible());
    expectNear(t.inverted().apply(t.apply(Vec2(5, -3))), Vec2(5, -3));

    const AffineTransform zero = AffineTransform::scaling(0, 0);
    EXPECT_FALSE(zero.isInvertible());
    // A transform that flattens everything to a point has no inverse; identity is returned
    // instead, so callers who need to know must ask isInvertible.
    EXPECT_EQ(zero.inverted(), AffineTransform::IDENTITY);
}

TEST(GeometryTest, TransformedRectIsItsBoundingBox) {
    // A clockwise quarter turn maps (x, y) to (y, -x), so the corner (4, 2) lands on (2, -4) and
    // the box spans 0 to 2 and -4 to 0.
    const Rect box = AffineTransform::rotationClockwise(90).apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(box.getMinX(), 0.0f, 1e-4f);
    EXPECT_NEAR(box.getMaxX(), 2.0f, 1e-4f);
    EXPECT_NEAR(box.getMinY(), -4.0f, 1e-4f);
    EXPECT_NEAR(box.getMaxY(), 0.0f, 1e-4f);
}

TEST(GeometryTest, RectContainsItsEdges) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // Edges are inclusive here as well: rectangles that share just the corner (10, 10) intersect.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 1, 1)));
}

TEST(GeometryTest, ColoursConvertBetweenBytesAndFloats) {
    const engine::Color4F f(engine::Color4B(255, 0, 128, 51));
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.g, 0.0f);
    EXPECT_NEAR(f.b, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(engine::Color4B(f), engine::Color4B(255, 0, 128, 51));
    // Values outside 0 to 1 are clamped, and 0.5 * 255 = 127.5 is rounded up to 128, not cut to
    // 127.
    EXPECT_EQ(engine::Color4B(engine::Color4F(2.0f, -1.0f, 0.5f, 1.0f)), engine::Color4B(255, 0, 128, 255));
}

} // namespace
