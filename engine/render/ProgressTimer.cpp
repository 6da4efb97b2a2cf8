/*
 * Turns a fill percentage into triangles cut from the unit square and draws a sprite's texture
 * through them. The setters only store state and no cut is cached, so draw asks
 * getShownUnitTriangles for a new list on each call, and that picks the bar or radial cut by type.
 * draw then scales the unit points to the content size, derives texture coordinates from the same
 * points and passes them to the Renderer with one tint.
 */
#include "engine/render/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from twelve o'clock to the direction.
float clockAngle(const Vec2& direction) {
    // Swapping atan2's usual argument order puts zero at twelve o'clock and makes angles grow
    // clockwise. (-1, 0) gives -pi/2, which the next line lifts to three quarters of a turn.
    float angle = std::atan2(direction.x, direction.y);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// Where the ray from `origin` at clock angle `angle` leaves the unit square.
Vec2 unitSquareExit(const Vec2& origin, float angle) {
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // The nearest side ahead of the ray wins; an axis it hardly moves along is skipped to avoid
    // dividing by almost zero. From (0.5, 0.5) at an eighth of a turn both sides are 0.707 away,
    // so the exit is (1, 1).
    float distance = 1e9f;
    if (direction.x > 1e-6f) {
        distance = std::min(distance, (1.0f - origin.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        distance = std::min(distance, -origin.x / direction.x);
    }
    if (direction.y > 1e-6f) {
        distance = std::min(distance, (1.0f - origin.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        distance = std::min(distance, -origin.y / direction.y);
    }
    return origin + direction * std::max(0.0f, distance);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (sprite == nullptr) {
        return nullptr;
    }
    ProgressTimer* timer = createAutoreleased<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite != nullptr) {
        // Retaining before the release below keeps the sprite alive when the same one is set
        // again. A null sprite leaves the content size as it was.
        sprite->retain();
        setContentSize(sprite->getContentSize());
    }
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
    m_sprite = sprite;
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

std::vector<Vec2> ProgressTimer::getShownUnitTriangles() const {
    // A bar with change rate (0, 0) has full extent at any percentage, so without this test it
    // would show whole at zero.
    if (m_percentage <= 0.0f) {
        return {};
    }
    return m_type == Type::BAR ? barTriangles() : radialTriangles();
}

std::vector<Vec2> ProgressTimer::barTriangles() const {
    const float alpha = m_percentage / 100.0f;
    // Axes without change show in full; the others show alpha of their length around the midpoint,
    // pushed back inside the picture where the midpoint sits near an edge.
    const float extent[2] = {(1.0f - m_barChangeRate.x) + alpha * m_barChangeRate.x,
                             (1.0f - m_barChangeRate.y) + alpha * m_barChangeRate.y};
    const float middle[2] = {m_midpoint.x, m_midpoint.y};
    float low[2];
    float high[2];
    for (int axis = 0; axis < 2; ++axis) {
        low[axis] = middle[axis] - extent[axis] * 0.5f;
        high[axis] = middle[axis] + extent[axis] * 0.5f;
        // Midpoint x 0 with extent 0.25 gives -0.125 to 0.125, which shifts to 0 to 0.25. Extents
        // never exceed 1, so the shifted span still fits.
        if (low[axis] < 0.0f) {
            high[axis] -= low[axis];
            low[axis] = 0.0f;
        }
        if (high[axis] > 1.0f) {
            low[axis] -= high[axis] - 1.0f;
            high[axis] = 1.0f;
        }
    }
    const Vec2 a(low[0], low[1]), b(high[0], low[1]), c(high[0], high[1]), d(low[0], high[1]);
    return {a, b, c, a, c, d};
}

std::vector<Vec2> ProgressTimer::radialTriangles() const {
    const float sweep = m_percentage / 100.0f * kTwoPi;
    const float start = m_reverse ? kTwoPi - sweep : 0.0f;
    const float end = m_reverse ? kTwoPi : sweep;
    std::vector<float> angles = {start};
    // Each corner inside the sweep becomes a cut, as a triangle spanning a corner would slice it
    // off. At 25 percent from the centre the angles are 0, 1/8 and 1/4 turn, giving two triangles
    // that meet at (1, 1). A corner lying on the midpoint has no direction and is skipped.
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const Vec2 direction = corner - m_midpoint;
        if (direction.length() > 1e-6f) {
            const float angle = clockAngle(direction);
            if (angle > start && angle < end) {
                angles.push_back(angle);
            }
        }
    }
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> triangles;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.insert(triangles.end(), {m_midpoint, unitSquareExit(m_midpoint, angles[i]),
                                           unitSquareExit(m_midpoint, angles[i + 1])});
    }
    return triangles;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_sprite == nullptr || m_sprite->getTexture() == nullptr) {
        return;
    }
    const Size& size = getContentSize();
    std::vector<TexturedVertex> vertices;
    for (const Vec2& unit : getShownUnitTriangles()) {
        // Positions run upwards but texture rows run downwards, hence the 1 - y.
        vertices.push_back(
            TexturedVertex{Vec2(unit.x * size.width, unit.y * size.height), Vec2(unit.x, 1.0f - unit.y)});
    }
    const Color3B own = getDisplayedColor();
    const Color3B picture = m_sprite->getColor();
    const Color4B colour(static_cast<std::uint8_t>(own.r * picture.r / 255),
                         static_cast<std::uint8_t>(own.g * picture.g / 255),
                         static_cast<std::uint8_t>(own.b * picture.b / 255),
                         static_cast<std::uint8_t>(getDisplayedOpacity() * m_sprite->getOpacity() / 255));
    renderer.drawTexturedTriangles(m_sprite->getTexture(), vertices, nodeToWorld, colour);
}

} // namespace engine
