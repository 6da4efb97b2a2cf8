#include "trainset/TrackPlan.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kOutlinePoints = 96;
constexpr float kMargin = 0.12f; // of the box, for the stations' signs around the track

} // namespace

TrackPlan::TrackPlan(const station::Layout& layout, engine::Size box)
    : m_trackLength(std::max(layout.trackLength(), 0.1)), m_spurLength(layout.spurLength()),
      m_isLoop(layout.routeKind() == station::RouteKind::Loop), m_boxWidth(box.width),
      m_spurDirection(layout.spurEnteredBackward() ? -1.0f : 1.0f) {
    const float width = box.width * (1.0f - 2.0f * kMargin);
    // A spur runs below the oval, so the oval leaves it room.
    const float height = box.height * (1.0f - 2.0f * kMargin) * (m_spurLength > 0.0 ? 0.72f : 1.0f);
    m_centre = engine::Vec2(box.width * 0.5f, box.height * kMargin + height * 0.5f +
                                                  (m_spurLength > 0.0 ? box.height * 0.22f : 0.0f));
    if (m_isLoop) {
        m_radius = std::min(height, width) * 0.5f;
        m_straight = std::max(width - 2.0f * m_radius, 0.0f);
        m_unitsPerMetre = static_cast<float>((2.0 * m_straight + 2.0 * kPi * m_radius) / m_trackLength);
    } else {
        m_straight = width;
        m_unitsPerMetre = static_cast<float>(width / m_trackLength);
    }
    for (int i = 0; i < kOutlinePoints; ++i) {
        m_loop.push_back(OnMain(m_trackLength * i / kOutlinePoints));
    }
    if (!m_isLoop) {
        m_loop.push_back(OnMain(m_trackLength));
    }
    for (int i = 0; i <= 16; ++i) {
        m_spur.push_back(OnSpur(m_spurLength * i / 16.0));
    }
    if (m_spurLength <= 0.0) {
        m_spur.clear();
    }
}

engine::Vec2 TrackPlan::OnMain(double metres) const {
    if (!m_isLoop) {
        return engine::Vec2(m_centre.x - m_straight * 0.5f + static_cast<float>(metres) * m_unitsPerMetre,
                            m_centre.y);
    }
    // From the middle of the bottom straight, anticlockwise: forward travel runs to the right.
    float s =
        std::fmod(static_cast<float>(metres) * m_unitsPerMetre, 2.0f * m_straight + 2.0f * kPi * m_radius);
    if (s < 0.0f) {
        s += 2.0f * m_straight + 2.0f * kPi * m_radius;
    }
    const float half = m_straight * 0.5f;
    const float arc = kPi * m_radius;
    const float bottom = m_centre.y - m_radius;
    const float top = m_centre.y + m_radius;
    if (s < half) {
        return engine::Vec2(m_centre.x + s, bottom);
    }
    s -= half;
    if (s < arc) {
        const float angle = -kPi * 0.5f + s / m_radius;
        return engine::Vec2(m_centre.x + half + m_radius * std::cos(angle),
                            m_centre.y + m_radius * std::sin(angle));
    }
    s -= arc;
    if (s < m_straight) {
        return engine::Vec2(m_centre.x + half - s, top);
    }
    s -= m_straight;
    if (s < arc) {
        const float angle = kPi * 0.5f + s / m_radius;
        return engine::Vec2(m_centre.x - half + m_radius * std::cos(angle),
                            m_centre.y + m_radius * std::sin(angle));
    }
    s -= arc;
    return engine::Vec2(m_centre.x - half + s, bottom);
}

engine::Vec2 TrackPlan::OnSpur(double metres) const {
    // The spur leaves the loop at its junction (route position 0) in the direction a loco enters it,
    // swings below the oval and runs on straight to its buffer stop at the box's margin: drawn to fit,
    // not to scale.
    const engine::Vec2 junction = OnMain(0.0);
    const float fraction =
        m_spurLength > 0.0 ? static_cast<float>(std::clamp(metres / m_spurLength, 0.0, 1.0)) : 0.0f;
    const float bendWidth = m_radius * 0.8f;
    const float drop = m_radius * 0.4f;
    const float reach = std::max(m_spurDirection > 0.0f ? m_boxWidth * (1.0f - kMargin) - junction.x
                                                        : junction.x - m_boxWidth * kMargin,
                                 bendWidth);
    const float along = fraction * reach;
    if (along < bendWidth) {
        const float t = along / bendWidth;
        return engine::Vec2(junction.x + m_spurDirection * along,
                            junction.y - drop * t * t * (3.0f - 2.0f * t));
    }
    return engine::Vec2(junction.x + m_spurDirection * along, junction.y - drop);
}

engine::Vec2 TrackPlan::PointAt(double position) const {
    if (m_spurLength > 0.0 && position > m_trackLength) {
        return OnSpur(std::min(position - m_trackLength, m_spurLength));
    }
    return OnMain(std::clamp(position, 0.0, m_trackLength));
}

std::vector<engine::Vec2> TrackPlan::Stretch(double from, double to) const {
    std::vector<engine::Vec2> points;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        points.push_back(PointAt(from + (to - from) * i / kSteps));
    }
    return points;
}
