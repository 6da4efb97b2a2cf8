/*
 * Maps route positions in metres to points in a box, for drawing a track and what lies on it. The
 * constructor sizes the basic shape, sorts the known station places into anchors and then samples
 * the outlines of main track and spur. PointAt picks main track or spur by position; OnMain and
 * OnSpur follow the anchors if there are any, otherwise an oval or straight line with a fitted
 * spur. Positions beyond the track length belong to the spur.
 */
#include "trainset/TrackPlan.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kOutlinePoints = 96;
constexpr float kMargin = 0.12f; // of the box, for the stations' signs around the track

// t is not limited to 0..1; OnAnchoredSpur relies on that to run on past its last station.
engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return engine::Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

} // namespace

TrackPlan::TrackPlan(const station::Layout& layout, engine::Size box, const StationPlaces& places)
    : m_trackLength(std::max(layout.trackLength(), 0.1)), m_spurLength(layout.spurLength()),
      m_isLoop(layout.routeKind() == station::RouteKind::Loop), m_boxWidth(box.width),
      m_spurDirection(layout.spurEnteredBackward() ? -1.0f : 1.0f) {
    const float width = box.width * (1.0f - 2.0f * kMargin);
    // A spur runs below the oval, so the oval leaves it room.
    const float height = box.height * (1.0f - 2.0f * kMargin) * (m_spurLength > 0.0 ? 0.72f : 1.0f);
    // In a box 100 high the oval may take 76 around y = 50; with a spur it is 54.72 around 61.36,
    // as y grows upwards.
    m_centre = engine::Vec2(box.width * 0.5f, box.height * kMargin + height * 0.5f +
                                                  (m_spurLength > 0.0 ? box.height * 0.22f : 0.0f));
    if (m_isLoop) {
        // The ends are half circles, so a box too narrow for straights gives a plain circle. With
        // width 300 and height 100 the radius is 50, the straight 200 and the way round about 714
        // units.
        m_radius = std::min(height, width) * 0.5f;
        m_straight = std::max(width - 2.0f * m_radius, 0.0f);
        m_unitsPerMetre = static_cast<float>((2.0 * m_straight + 2.0 * kPi * m_radius) / m_trackLength);
    } else {
        m_straight = width;
        m_unitsPerMetre = static_cast<float>(width / m_trackLength);
    }
    // Must come before the sampling below, because OnMain and OnSpur choose their shape by the
    // anchors.
    PlaceStations(layout, places);
    for (int i = 0; i < kOutlinePoints; ++i) {
        // A loop stops one step short of its full length, which would repeat the first point; an
        // open track gets its end point added below.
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

void TrackPlan::PlaceStations(const station::Layout& layout, const StationPlaces& places) {
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        const station::Layout::Detector& detector = layout.detector(i);
        const std::optional<engine::Vec2>& place = places[static_cast<std::size_t>(i)];
        if (!detector.present || !place) {
            continue;
        }
        // A station is anchored at the middle of its detector. With 10 m of track, one that starts
        // at 11 and is 2 long lies 2 m into the spur.
        const double middle = detector.start + detector.length * 0.5;
        if (middle < m_trackLength) {
            m_loopAnchors.push_back({middle, *place});
        } else {
            m_spurAnchors.push_back({middle - m_trackLength, *place});
        }
    }
    const auto alongTheRoute = [](const Anchor& a, const Anchor& b) { return a.metres < b.metres; };
    std::sort(m_loopAnchors.begin(), m_loopAnchors.end(), alongTheRoute);
    std::sort(m_spurAnchors.begin(), m_spurAnchors.end(), alongTheRoute);
    if (!m_isLoop || m_loopAnchors.size() < 3) {
        // Too few to give the loop its shape: the oval, and the spur drawn to fit it.
        m_loopAnchors.clear();
        // Both lists go together: the anchored spur starts from OnAnchoredLoop, which divides by
        // the number of loop anchors and cannot work with none.
        m_spurAnchors.clear();
    }
}

engine::Vec2 TrackPlan::OnAnchoredLoop(double metres) const {
    // A closed Catmull-Rom curve through the stations, each stretch between two of them run through
    // at an even pace.
    const std::size_t count = m_loopAnchors.size();
    double s = std::fmod(metres, m_trackLength);
    if (s < 0.0) {
        s += m_trackLength;
    }
    // Before the first anchor, the stretch that closes the loop applies, from the last anchor
    // round to the first.
    std::size_t i = count - 1;
    for (std::size_t k = 0; k < count; ++k) {
        if (m_loopAnchors[k].metres <= s) {
            i = k;
        }
    }
    const std::size_t next = (i + 1) % count;
    double span = m_loopAnchors[next].metres - m_loopAnchors[i].metres;
    double into = s - m_loopAnchors[i].metres;
    // Brings the closing stretch back into range. With 10 m of track, anchors at 2, 5 and 8 and s
    // = 1, span goes from -6 to 4 and into from -7 to 3, so t is 0.75.
    if (span <= 0.0) {
        span += m_trackLength;
    }
    if (into < 0.0) {
        into += m_trackLength;
    }
    const float t = static_cast<float>(std::clamp(into / span, 0.0, 1.0));
    const engine::Vec2 p0 = m_loopAnchors[(i + count - 1) % count].at;
    const engine::Vec2 p1 = m_loopAnchors[i].at;
    const engine::Vec2 p2 = m_loopAnchors[next].at;
    const engine::Vec2 p3 = m_loopAnchors[(next + 1) % count].at;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const auto blend = [&](float a, float b, float c, float d) {
        // Gives b at t = 0 and c at t = 1, so the curve passes through the stations; a and d only
        // set the direction there.
        return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (3.0f * b - a - 3.0f * c + d) * t3);
    };
    return engine::Vec2(blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y));
}

engine::Vec2 TrackPlan::OnAnchoredSpur(double metres) const {
    // Straight from the junction through its stations; past the last one on in the same direction.
    engine::Vec2 from = OnAnchoredLoop(0.0);
    double fromMetres = 0.0;
    for (const Anchor& anchor : m_spurAnchors) {
        // The last anchor also takes all positions beyond it. With anchors at 2 and 4, position 5
        // gives t = 1.5, half a stretch further on.
        if (metres <= anchor.metres || &anchor == &m_spurAnchors.back()) {
            const double span = std::max(anchor.metres - fromMetres, 1e-6);
            const float t = static_cast<float>((metres - fromMetres) / span);
            return Lerp(from, anchor.at, t);
        }
        from = anchor.at;
        fromMetres = anchor.metres;
    }
    return from;
}

engine::Vec2 TrackPlan::OnMain(double metres) const {
    if (!m_loopAnchors.empty()) {
        return OnAnchoredLoop(metres);
    }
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
    // Each leg not yet reached is subtracted from s: half the bottom, right arc, top, left arc,
    // rest of the bottom. With straight 200 and radius 50, s = 300 leaves about 42.9 on the top,
    // so x is 57.1 right of the centre.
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
    if (!m_spurAnchors.empty()) {
        return OnAnchoredSpur(metres);
    }
    // The spur leaves the loop at its junction (route position 0) in the direction a loco enters it,
    // swings below the oval and runs on straight to its buffer stop at the box's margin: drawn to fit,
    // not to scale.
    const engine::Vec2 junction = OnMain(0.0);
    const float fraction =
        m_spurLength > 0.0 ? static_cast<float>(std::clamp(metres / m_spurLength, 0.0, 1.0)) : 0.0f;
    const float bendWidth = m_radius * 0.8f;
    const float drop = m_radius * 0.4f;
    // Never less than the bend, so the curve down is complete even when the junction lies close to
    // the margin.
    const float reach = std::max(m_spurDirection > 0.0f ? m_boxWidth * (1.0f - kMargin) - junction.x
                                                        : junction.x - m_boxWidth * kMargin,
                                 bendWidth);
    const float along = fraction * reach;
    if (along < bendWidth) {
        const float t = along / bendWidth;
        // The curve is level at both ends, so it meets the loop and the straight without a kink.
        // With radius 50 the bend is 40 wide and drops 20; halfway it is down 10.
        return engine::Vec2(junction.x + m_spurDirection * along,
                            junction.y - drop * t * t * (3.0f - 2.0f * t));
    }
    return engine::Vec2(junction.x + m_spurDirection * along, junction.y - drop);
}

engine::Vec2 TrackPlan::PointAt(double position) const {
    // The exact track length still counts as main track. With 10 m of track and 3 m of spur, 12 is
    // 2 m into the spur and 15 stops at its end.
    if (m_spurLength > 0.0 && position > m_trackLength) {
        return OnSpur(std::min(position - m_trackLength, m_spurLength));
    }
    return OnMain(std::clamp(position, 0.0, m_trackLength));
}

std::vector<engine::Vec2> TrackPlan::Stretch(double from, double to) const {
    std::vector<engine::Vec2> points;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        // Nine points with both ends included; when from is larger than to they run backwards.
        points.push_back(PointAt(from + (to - from) * i / kSteps));
    }
    return points;
}
