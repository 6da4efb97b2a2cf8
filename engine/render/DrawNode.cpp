/*
 * Collects polygons, rectangles and lines as a list of coloured point runs and replays that list
 * to the renderer on each draw. Fills are cut into triangles when they are added, so drawing only
 * tints a shape and hands it on. A border is stored as a separate shape after its fill and so
 * lands on top of it. Shapes pile up until clear(), so an owner that redraws its content has to
 * clear first.
 */
#include "engine/render/DrawNode.h"

#include "engine/render/PolygonTriangulator.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The edge direction turned by a quarter and scaled to length 1: from (0, 0) to (4, 0) gives (0,
// 1). Two equal points give a zero vector instead of a division by zero.
Vec2 normalOf(const Vec2& from, const Vec2& to) {
    const Vec2 direction = to - from;
    const float length = direction.length();
    return length > 0.0f ? Vec2(-direction.y / length, direction.x / length) : Vec2(0.0f, 0.0f);
}

} // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    // A negative count becomes an empty list, which the overload below ignores.
    drawPolygon(std::vector<Vec2>(points, points + std::max(0, count)), fill, borderWidth, borderColor);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (points.size() < 3) {
        return;
    }
    // Fill and border are tested separately, so a transparent fill still leaves an outline.
    if (fill.a > 0.0f) {
        m_shapes.push_back(Shape{PolygonTriangulator::triangulate(points), fill, false});
    }
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        addBorder(points, borderWidth, borderColor);
    }
}

void DrawNode::drawTriangles(std::vector<Vec2> triangles, const Color4F& colour) {
    // Drops an incomplete last triangle: 8 points become 6.
    triangles.resize(triangles.size() / 3 * 3);
    if (!triangles.empty() && colour.a > 0.0f) {
        m_shapes.push_back(Shape{std::move(triangles), colour, false});
    }
}

void DrawNode::addBorder(const std::vector<Vec2>& points, float width, const Color4F& colour) {
    // Mitred corners: each vertex moves along the bisector of its two edge normals, so the
    // edge bands meet without gaps or overlaps that would double a translucent border.
    const std::size_t count = points.size();
    const float half = width * 0.5f;
    std::vector<Vec2> outer(count);
    std::vector<Vec2> inner(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2& previous = points[(i + count - 1) % count];
        const Vec2& current = points[i];
        const Vec2& next = points[(i + 1) % count];
        const Vec2 n1 = normalOf(previous, current);
        const Vec2 n2 = normalOf(current, next);
        Vec2 miter = n1 + n2;
        const float miterLength = miter.length();
        float extent = half;
        // Dividing by the cosine between bisector and normal keeps the band at full width along
        // the edges: at a square corner with half = 1 the vertex moves 1 / 0.707, about 1.41.
        if (miterLength > 1e-4f) {
            miter = miter / miterLength;
            // Very sharp corners would shoot far out; cap the mitre at four times the half width.
            extent = half / std::max(0.25f, miter.dot(n1));
        } else {
            // The two normals cancel where the outline doubles back, leaving no bisector to
            // normalise, so the first edge's normal is used.
            miter = n1;
        }
        outer[i] = current + miter * extent;
        inner[i] = current - miter * extent;
    }
    Shape band{{}, colour, false};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        // Two triangles per edge; j wraps to 0 at the last one, which closes the ring.
        band.points.insert(band.points.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    }
    m_shapes.push_back(std::move(band));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& colour) {
    drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, colour,
                0.0f, colour);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& colour) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    // Hairlines are separate pairs of points, so each corner appears twice.
    m_shapes.push_back(Shape{
        {corners[0], corners[1], corners[1], corners[2], corners[2], corners[3], corners[3], corners[0]},
        colour,
        true});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& colour) {
    m_shapes.push_back(Shape{{from, to}, colour, true});
}

void DrawNode::clear() {
    m_shapes.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Shape& shape : m_shapes) {
        // The tint is applied here and not stored, so a colour change needs no new shapes. A
        // stored red of 0.5 under a tint of 51 is drawn as 0.1.
        const Color4F colour(shape.colour.r * tint.r / 255.0f, shape.colour.g * tint.g / 255.0f,
                             shape.colour.b * tint.b / 255.0f, shape.colour.a * opacity);
        if (shape.hairlines) {
            renderer.drawLines(shape.points, colour, nodeToWorld);
        } else {
            renderer.drawTriangles(shape.points, colour, nodeToWorld);
        }
    }
}

} // namespace engine
