#pragma once

#include "engine/base/Geometry.h"
#include "station/Layout.h"

#include <array>
#include <optional>
#include <vector>

// A top-down plan of a simulated layout in a box of the given size: the loop as an oval, a line as
// a straight, a spur as a branch from the loop's junction, and the point of any route position
// (metres along the route, as the station counts them) on it. Given the places of the stations (as a
// layout picture has them), the loop instead runs smoothly through the places of its stations, in
// their order along the route, and the spur through those of the stations on it.
class TrackPlan {
public:
    // Where each detector's middle is drawn, by detector; none for a detector to place itself.
    using StationPlaces = std::array<std::optional<engine::Vec2>, 5>;

    TrackPlan(const station::Layout& layout, engine::Size box, const StationPlaces& places = {});

    engine::Vec2 PointAt(double position) const;
    // The stretch of track between two route positions, as a polyline.
    std::vector<engine::Vec2> Stretch(double from, double to) const;
    const std::vector<engine::Vec2>& Loop() const { return m_loop; }
    const std::vector<engine::Vec2>& Spur() const { return m_spur; }
    bool IsLoop() const { return m_isLoop; }

private:
    // A station's place and its middle's position along the loop, or along the spur from the junction.
    struct Anchor {
        double metres;
        engine::Vec2 at;
    };

    engine::Vec2 OnMain(double metres) const;
    engine::Vec2 OnSpur(double metres) const;
    engine::Vec2 OnAnchoredLoop(double metres) const;
    engine::Vec2 OnAnchoredSpur(double metres) const;
    void PlaceStations(const station::Layout& layout, const StationPlaces& places);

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
    // Placed stations in route order; the loop follows them when it has three.
    std::vector<Anchor> m_loopAnchors;
    std::vector<Anchor> m_spurAnchors;
};
