#pragma once

#include "engine/base/Geometry.h"
#include "station/Layout.h"

#include <vector>

// A top-down plan of a simulated layout in a box of the given size: the loop as an oval, a line as
// a straight, a spur as a branch from the loop's junction, and the point of any route position
// (metres along the route, as the station counts them) on it.
class TrackPlan {
public:
    TrackPlan(const station::Layout& layout, engine::Size box);

    engine::Vec2 PointAt(double position) const;
    // The stretch of track between two route positions, as a polyline.
    std::vector<engine::Vec2> Stretch(double from, double to) const;
    const std::vector<engine::Vec2>& Loop() const { return m_loop; }
    const std::vector<engine::Vec2>& Spur() const { return m_spur; }
    bool IsLoop() const { return m_isLoop; }

private:
    engine::Vec2 OnMain(double metres) const;
    engine::Vec2 OnSpur(double metres) const;

    double m_trackLength;
    double m_spurLength;
    bool m_isLoop;
    float m_boxWidth;
    // The side of the junction the spur runs to: the way a loco enters it.
    float m_spurDirection;
    // Plan units per metre, and the main track's shape.
    float m_unitsPerMetre = 1.0f;
    engine::Vec2 m_centre;
    float m_radius = 0.0f;
    float m_straight = 0.0f;
    std::vector<engine::Vec2> m_loop;
    std::vector<engine::Vec2> m_spur;
};
