#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

// A point in layout units: 1024 x 768 with y up, the units the game places stations in.
struct LayoutPoint {
    double x = 0;
    double y = 0;
};

// The track plan of one layout picture: a closed loop through its loop stations and, for the bigger
// park plan, a spur that leaves the loop between B and C (taken when driving backward from C), passes D
// and E and ends at a buffer stop.
// Forward runs A, B, C (A, B, D, E, C on the five-station detective loop).
class TrackLayout {
public:
    static constexpr int kCount = 4;
    // 0 park loop A-C, 1 detective loop A-C, 2 park loop with spur to D and E, 3 detective loop A-E.
    static const TrackLayout* byId(int id);

    bool detective() const { return m_detective; }
    int stationCount() const { return static_cast<int>(m_stations.size()); }
    LayoutPoint station(int index) const { return m_stations[static_cast<size_t>(index)]; }
    const std::vector<LayoutPoint>& loop() const { return m_loop; }
    const std::vector<LayoutPoint>& spur() const { return m_spur; }

    // The way a train takes from one station to another (the whole loop when they are the same),
    // driving the loop forward or backward.
    std::vector<LayoutPoint> route(int from, int to, bool forward) const;
    // The point the given length before a station, coming from the loop's backward side (from the
    // junction for a spur station): where an obstacle in front of that station stands.
    LayoutPoint approach(int station, double length) const;
    // A point and the track direction (unit vector) at the given fraction of the loop's length.
    LayoutPoint alongLoop(double fraction, LayoutPoint* direction = nullptr) const;

    // Park arrow files end in _r when driving forward, detective ones in _f.
    bool forwardSuffixIs(char suffix) const { return suffix == (m_detective ? 'f' : 'r'); }

private:
    TrackLayout(bool detective, const std::vector<LayoutPoint>& stations,
                const std::vector<LayoutPoint>& loopPoints, const std::vector<int>& loopStations,
                const std::vector<LayoutPoint>& spurPoints, const std::vector<int>& spurStations);

    static TrackLayout make(int id);
    std::vector<LayoutPoint> loopArc(size_t from, size_t to, bool forward) const;

    bool m_detective;
    std::vector<LayoutPoint> m_stations;
    std::vector<LayoutPoint> m_loop; // closed: the last point connects to the first
    std::vector<LayoutPoint> m_spur; // starts on the loop at m_junction
    std::vector<long> m_loopIndex;   // per station: index into m_loop, or -1
    std::vector<long> m_spurIndex;   // per station: index into m_spur, or -1
    size_t m_junction = 0;
};

// The point the given length along a polyline (its last point when the line is shorter).
LayoutPoint pointAlong(const std::vector<LayoutPoint>& line, double length);

// Cuts a polyline's ends back by the given lengths along it.
std::vector<LayoutPoint> trimPolyline(const std::vector<LayoutPoint>& line, double fromStart, double fromEnd);

} // namespace assetgen
