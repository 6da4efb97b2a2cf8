#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Filled polygons, rectangles and lines in the node's own space, drawn in the order they were added
// and tinted by the node's displayed colour and opacity.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled polygon with an optional border of borderWidth centred on its edges (0: none).
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& colour);
    // The outline of a rectangle, one pixel wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& colour);
    // Filled triangles, three points each, drawn as one shape: many pieces of one colour at the
    // cost of one draw.
    void drawTriangles(std::vector<Vec2> triangles, const Color4F& colour);
    // A segment one pixel wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& colour);
    void clear();
    bool isEmpty() const { return m_shapes.empty(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Shape {
        // Three points per triangle, or two per hairline segment.
        std::vector<Vec2> points;
        Color4F colour;
        bool hairlines;
    };
    void addBorder(const std::vector<Vec2>& points, float width, const Color4F& colour);

    std::vector<Shape> m_shapes;
};

} // namespace engine
