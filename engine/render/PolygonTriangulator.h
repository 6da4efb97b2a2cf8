#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.
class PolygonTriangulator {
public:
    // Three points per triangle; empty for fewer than three points. A degenerate rest is fanned.
    static std::vector<Vec2> triangulate(const std::vector<Vec2>& polygon);
};

} // namespace engine
