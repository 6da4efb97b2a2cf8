/*
 * Small value types for positions, sizes, rectangles, colours and 2D affine transforms, copied
 * freely and owning nothing. Rect is built from Vec2 and Size, and AffineTransform maps both
 * points and rectangles, chaining through then(). Colours convert between bytes and floats, where
 * 255 corresponds to 1.0. Most operations are constexpr and inline; those that need the maths
 * library live in Geometry.cpp, together with the named constants.
 */
#pragma once

#include <cstdint>

namespace engine {

// A point or a displacement in design units (y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero, or the components become infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without a tolerance: values reached by different arithmetic may differ in
    // the last bit, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    float distance(const Vec2& other) const { return (*this - other).length(); }
    // Zero for perpendicular vectors, negative when they point more than 90 degrees apart.
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Signed angle in radians from the positive x axis, counter-clockwise.
    float getAngle() const;

    // Only declared here, because a class is still incomplete inside its own body and cannot hold
    // a constexpr member of its own type; Geometry.cpp defines them.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

// The origin is the corner with the smallest x and y, which is the bottom left with y up. Sizes
// are expected to be non-negative: a negative width puts getMaxX() below getMinX(), and
// containsPoint() then rejects every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so a tap on an item's border still hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Two boxes are apart only if one ends before the other begins on some axis. The strict
        // comparison makes touching edges intersect: x ranges 0 to 10 and 10 to 20 overlap, since
        // 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

// Color4B's converting constructor names Color4F before that type is complete, so it needs this
// declaration and has its body in Geometry.cpp.
struct Color4B;
struct Color4F;

// An RGB colour in bytes; colours multiply when a parent's colour cascades to its children.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    // Lossy: each channel is clamped to [0, 1] and rounded to a byte. Being explicit, it has to be
    // asked for by name.
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Float RGBA in [0, 1], as drawing code and draw-node colours take it.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Dividing by 255 makes 255 exactly 1.0, and the rounding in the opposite conversion restores
    // the same byte.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // alpha is already a float and is stored as given, without clamping.
    constexpr Color4F(const Color3B& c, float alpha)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the unit x axis goes, (c, d) where the unit y axis goes, and (tx, ty) where
    // the origin goes. The defaults form the identity.
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y up).
    static AffineTransform rotationClockwise(float degrees);

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;

    // This transform first, then `next`.
    constexpr AffineTransform then(const AffineTransform& next) const {
        // Order matters: scaling(2, 2) then translation(10, 0) sends (1, 0) to (12, 0), as tx
        // stays 10. The other way round, tx becomes 10 * 2 = 20 and the point lands on (22, 0).
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }
    // The factor by which areas grow; negative when the transform mirrors, zero when it flattens
    // the plane to a line or point.
    constexpr float determinant() const { return a * d - b * c; }
    bool isInvertible() const;
    // The inverse; identity when the transform is singular (a node scaled to zero), check isInvertible first.
    AffineTransform inverted() const;

    constexpr bool operator==(const AffineTransform& o) const {
        // Exact like the other comparisons, so a transform multiplied by its inverse need not
        // equal IDENTITY.
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

} // namespace engine
