/*
 * Supplies the shared constants and the geometry that needs the maths library: length, angle,
 * colour rounding, rotation, bounding boxes and inversion. inverted() relies on isInvertible() to
 * avoid dividing by zero. The functions keep no state.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
const AffineTransform AffineTransform::IDENTITY{};

namespace {
std::uint8_t toByte(float channel) {
    // Clamping first keeps the rounded value within a byte: 1.2 gives 255, while 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

float Vec2::getAngle() const {
    return std::atan2(y, x);
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // At 90 degrees this is about (0, -1, 1, 0), so up (0, 1) lands on right (1, 0).
    return {cs, -sn, sn, cs, 0.0f, 0.0f};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can make any corner an extreme, so all four count: a 2 by 1 box at the origin
    // turned 90 degrees clockwise gets origin (0, -2) and size 1 by 2.
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool AffineTransform::isInvertible() const {
    const float det = determinant();
    // Uniform scale s has determinant s * s, so 1e-5 passes and 1e-7 fails; NaN and infinity fail
    // too.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

AffineTransform AffineTransform::inverted() const {
    if (!isInvertible()) {
        return IDENTITY;
    }
    const float inv = 1.0f / determinant();
    // With a = d = 2 and tx = 10 the new tx is -20 * 0.25 = -5, so x = 3 maps to 16 and back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
