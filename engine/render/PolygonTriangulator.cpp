/*
 * Cuts corners off a polygon one at a time until three are left. The corners still standing are
 * kept as indices in counter-clockwise order, and each round removes the first one whose triangle
 * contains no other. If none qualifies, the remainder is fanned from its first corner, so n points
 * give n - 2 triangles either way.
 */
#include "engine/render/PolygonTriangulator.h"

#include <cstddef>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b; positive for a left turn.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

} // namespace

std::vector<Vec2> PolygonTriangulator::triangulate(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> triangles;
    if (polygon.size() < 3) {
        return triangles;
    }
    // Twice the signed area, 2 for a counter-clockwise unit square; only the sign is used.
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Work counter-clockwise so a convex corner always has a positive cross product.
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        rest.push_back(area >= 0.0f ? i : polygon.size() - 1 - i);
    }
    while (rest.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < rest.size() && !clipped; ++i) {
            const Vec2& a = polygon[rest[(i + rest.size() - 1) % rest.size()]];
            const Vec2& b = polygon[rest[i]];
            const Vec2& c = polygon[rest[(i + 1) % rest.size()]];
            // Reflex and straight corners cannot be cut off.
            if (cross(a, b, c) <= 0.0f) {
                continue;
            }
            bool ear = true;
            for (std::size_t j = 0; j < rest.size() && ear; ++j) {
                const Vec2& p = polygon[rest[j]];
                // The triangle's own corners lie on its edges and would otherwise count as inside.
                const bool corner =
                    j == i || j == (i + 1) % rest.size() || j == (i + rest.size() - 1) % rest.size();
                ear = corner || !insideTriangle(p, a, b, c);
            }
            if (ear) {
                triangles.insert(triangles.end(), {a, b, c});
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        // Without a cut the list no longer shrinks, and the loop would not end.
        if (!clipped) {
            break;
        }
    }
    for (std::size_t i = 1; i + 1 < rest.size(); ++i) {
        triangles.insert(triangles.end(), {polygon[rest[0]], polygon[rest[i]], polygon[rest[i + 1]]});
    }
    return triangles;
}

} // namespace engine
