/*
 * Turns a few control points into dense polylines and answers distance questions on them. make
 * supplies the stations and control points of a layout, the constructor samples them through
 * sampleSpline, and byId hands out the finished layouts. Stations are kept as sample indices, so
 * route joins stretches of loop and spur by walking indices, and approach measures along what
 * route returns. pointAlong and trimPolyline work on any polyline, without a layout.
 */
#include "tools/assetgen/TrackLayout.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kSamplesPerSegment = 48;

double distance(LayoutPoint a, LayoutPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Centripetal Catmull-Rom: passes through every control point without loops or cusps.
LayoutPoint catmullRom(LayoutPoint p0, LayoutPoint p1, LayoutPoint p2, LayoutPoint p3, double u) {
    auto knot = [](double t, LayoutPoint a, LayoutPoint b) {
        // The square root of the distance makes the spacing centripetal. The floor keeps
        // neighbouring knots apart when two control points coincide; without it lerp would divide
        // by zero.
        return t + std::sqrt(std::max(distance(a, b), 1e-6));
    };
    const double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    // u from 0 to 1 covers only the stretch from p1 to p2; p0 and p3 merely bend it.
    const double t = t1 + (t2 - t1) * u;
    auto lerp = [](LayoutPoint a, LayoutPoint b, double ta, double tb, double t) {
        const double w = (t - ta) / (tb - ta);
        return LayoutPoint{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
    };
    // Repeated interpolation reduces the four points to three, then two, then the one on the
    // curve.
    const LayoutPoint a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t),
                      a3 = lerp(p2, p3, t2, t3, t);
    const LayoutPoint b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

// Samples a spline through the control points; index[i] receives the sample index of control point i.
std::vector<LayoutPoint> sampleSpline(const std::vector<LayoutPoint>& points, bool closed,
                                      std::vector<size_t>& index) {
    std::vector<LayoutPoint> out;
    const size_t n = points.size();
    // A closed spline has one more segment, from the last point back to the first. An open one
    // needs at least two points, since the mirrored ends read a neighbour.
    const size_t segments = closed ? n : n - 1;
    auto at = [&](long i) {
        // The remainder of a negative number is negative in C++, hence the added n: with n = 6, i
        // = -1 gives -1, then 5, the last point.
        if (closed)
            return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                              static_cast<long>(n))];
        if (i < 0) // mirror the end points so that an open spline starts and ends straight
            return LayoutPoint{2 * points[0].x - points[1].x, 2 * points[0].y - points[1].y};
        if (i >= static_cast<long>(n))
            return LayoutPoint{2 * points[n - 1].x - points[n - 2].x, 2 * points[n - 1].y - points[n - 2].y};
        return points[static_cast<size_t>(i)];
    };
    index.assign(n, 0);
    for (size_t s = 0; s < segments; ++s) {
        index[s] = out.size();
        const long i = static_cast<long>(s);
        // k stops short of the segment's end, because that point is the next segment's first
        // sample; including it would store it twice.
        for (int k = 0; k < kSamplesPerSegment; ++k)
            out.push_back(catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                     static_cast<double>(k) / kSamplesPerSegment));
    }
    // No segment follows the last control point of an open spline, so it is added here.
    if (!closed) {
        index[n - 1] = out.size();
        out.push_back(points[n - 1]);
    }
    return out;
}

} // namespace

// The station lists run parallel to the control points: entry i names the station at point i, or
// is negative for a point that only shapes the curve. Stations off the loop or off the spur keep
// -1 in the matching index table, which route and approach rely on.
TrackLayout::TrackLayout(bool detective, const std::vector<LayoutPoint>& stations,
                         const std::vector<LayoutPoint>& loopPoints, const std::vector<int>& loopStations,
                         const std::vector<LayoutPoint>& spurPoints, const std::vector<int>& spurStations)
    : m_detective(detective), m_stations(stations), m_loopIndex(stations.size(), -1),
      m_spurIndex(stations.size(), -1) {
    std::vector<size_t> index;
    m_loop = sampleSpline(loopPoints, true, index);
    for (size_t i = 0; i < loopStations.size(); ++i)
        if (loopStations[i] >= 0)
            m_loopIndex[static_cast<size_t>(loopStations[i])] = static_cast<long>(index[i]);
    if (spurPoints.empty())
        return;
    // The spur's first control point is the loop sample it leaves from.
    double best = 1e18;
    for (size_t i = 0; i < m_loop.size(); ++i)
        if (distance(m_loop[i], spurPoints[0]) < best) {
            best = distance(m_loop[i], spurPoints[0]);
            m_junction = i;
        }
    // Moving the first control point onto the nearest loop sample makes the spur begin exactly on
    // the track. index is refilled by this call, so the loop stations must have been read from it
    // before.
    std::vector<LayoutPoint> spurControl = spurPoints;
    spurControl[0] = m_loop[m_junction];
    m_spur = sampleSpline(spurControl, false, index);
    for (size_t i = 0; i < spurStations.size(); ++i)
        if (spurStations[i] >= 0)
            m_spurIndex[static_cast<size_t>(spurStations[i])] = static_cast<long>(index[i]);
}

// The layouts are built together on the first call and live until the program ends, so the
// pointers stay valid. An id out of range gives nullptr.
const TrackLayout* TrackLayout::byId(int id) {
    static const std::vector<TrackLayout> layouts = {make(0), make(1), make(2), make(3)};
    return id >= 0 && id < kCount ? &layouts[static_cast<size_t>(id)] : nullptr;
}

std::vector<LayoutPoint> TrackLayout::loopArc(size_t from, size_t to, bool forward) const {
    const size_t n = m_loop.size();
    std::vector<LayoutPoint> arc{m_loop[from]};
    size_t i = from;
    // Stepping before testing makes from == to run the whole loop: 288 samples give 289 points,
    // the first repeated at the end.
    do {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        arc.push_back(m_loop[i]);
    } while (i != to);
    return arc;
}

// Both stations must be valid indices; they are not checked. Two different spur stations are
// joined on the spur alone, and forward then has no effect. Otherwise the way is built in order:
// down the spur to the junction, along the loop, up the spur, leaving out what does not apply.
std::vector<LayoutPoint> TrackLayout::route(int from, int to, bool forward) const {
    const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
    std::vector<LayoutPoint> path;
    auto spurRun = [&](long a, long b) {
        const long step = b > a ? 1 : -1;
        for (long i = a; i != b + step; i += step)
            path.push_back(m_spur[static_cast<size_t>(i)]);
    };
    if (m_spurIndex[f] >= 0 && m_spurIndex[t] >= 0 && from != to) {
        spurRun(m_spurIndex[f], m_spurIndex[t]);
        return path;
    }
    if (m_spurIndex[f] >= 0)
        spurRun(m_spurIndex[f], 0);
    // A spur station has no loop index, so the junction stands in for it.
    const size_t start = m_loopIndex[f] >= 0 ? static_cast<size_t>(m_loopIndex[f]) : m_junction;
    const size_t end = m_loopIndex[t] >= 0 ? static_cast<size_t>(m_loopIndex[t]) : m_junction;
    const auto arc = loopArc(start, end, forward);
    path.insert(path.end(), arc.begin(), arc.end());
    if (m_spurIndex[t] >= 0)
        spurRun(0, m_spurIndex[t]);
    return path;
}

// Driving backward out of the station retraces the way a forward train arrives. For a spur station
// any loop station would do as target, since the route first runs back to the junction; 0 is on
// the loop.
LayoutPoint TrackLayout::approach(int station, double length) const {
    const bool onSpur = m_spurIndex[static_cast<size_t>(station)] >= 0;
    return pointAlong(route(station, onSpur ? 0 : station, false), length);
}

LayoutPoint pointAlong(const std::vector<LayoutPoint>& line, double length) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const double segment = distance(line[i], line[i + 1]);
        // Zero-length segments are skipped to avoid dividing by zero; route produces them where
        // spur and loop meet in the junction.
        if (length <= segment && segment > 0) {
            const double w = length / segment;
            return {line[i].x + (line[i + 1].x - line[i].x) * w, line[i].y + (line[i + 1].y - line[i].y) * w};
        }
        length -= segment;
    }
    return line.empty() ? LayoutPoint{} : line.back();
}

LayoutPoint TrackLayout::alongLoop(double fraction, LayoutPoint* direction) const {
    double total = 0;
    const size_t n = m_loop.size();
    for (size_t i = 0; i < n; ++i)
        total += distance(m_loop[i], m_loop[(i + 1) % n]);
    // Wraps any fraction into 0 to 1, negative ones too: -0.25 becomes 0.75, and 1.0 becomes 0.
    double wanted = std::fmod(std::fmod(fraction, 1.0) + 1.0, 1.0) * total;
    for (size_t i = 0; i < n; ++i) {
        const LayoutPoint a = m_loop[i], b = m_loop[(i + 1) % n];
        const double length = distance(a, b);
        // The last segment takes whatever is left, so that rounding in the subtractions cannot run
        // past the loop's end.
        if (wanted <= length || i + 1 == n) {
            const double w = length > 0 ? std::min(wanted / length, 1.0) : 0;
            if (direction)
                *direction = {(b.x - a.x) / std::max(length, 1e-9), (b.y - a.y) / std::max(length, 1e-9)};
            return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
        }
        wanted -= length;
    }
    return m_loop.front();
}

std::vector<LayoutPoint> trimPolyline(const std::vector<LayoutPoint>& line, double fromStart,
                                      double fromEnd) {
    // Drops whole segments, then shortens the next: cutting 30 from (0,0), (20,0), (60,0) removes
    // the first 20 and moves the start a quarter along the rest, to (30,0). A cut longer than the
    // line leaves its last point.
    auto trimFront = [](std::vector<LayoutPoint> points, double cut) {
        while (points.size() >= 2) {
            const double length = distance(points[0], points[1]);
            if (length > cut) {
                const double w = cut / length;
                points[0] = {points[0].x + (points[1].x - points[0].x) * w,
                             points[0].y + (points[1].y - points[0].y) * w};
                return points;
            }
            cut -= length;
            points.erase(points.begin());
        }
        return points;
    };
    auto trimmed = trimFront(line, fromStart);
    std::vector<LayoutPoint> reversed(trimmed.rbegin(), trimmed.rend());
    reversed = trimFront(reversed, fromEnd);
    return {reversed.rbegin(), reversed.rend()};
}

namespace {

// Stations: the coordinates at which the game places its station views on these pictures.
const std::vector<LayoutPoint> kParkStations = {{720, 514}, {185, 522}, {520, 98}, {330, 265}, {520, 365}};
const std::vector<LayoutPoint> kDetectiveStations = {
    {560, 160}, {334, 513}, {865, 402}, {533, 513}, {720, 639}};

} // namespace

// Six loop points at 48 samples each make 288 samples, with the stations of case 0 at 0, 96 and
// 192. Points must be listed in forward driving order, which is why the station numbers in the
// default case run 0, 1, 3, 4, 2.
TrackLayout TrackLayout::make(int id) {
    const auto& p = kParkStations;
    const auto& d = kDetectiveStations;
    switch (id) {
    case 0:
        return TrackLayout(false, {p[0], p[1], p[2]}, {p[0], {450, 650}, p[1], {150, 260}, p[2], {860, 250}},
                           {0, -1, 1, -1, 2, -1}, {}, {});
    case 1:
        return TrackLayout(true, {d[0], d[1], d[2]}, {d[0], {320, 280}, d[1], {600, 660}, d[2], {800, 170}},
                           {0, -1, 1, -1, 2, -1}, {}, {});
    case 2:
        return TrackLayout(
            false, p, {p[0], {450, 650}, p[1], {150, 260}, p[2], {860, 250}}, {0, -1, 1, -1, 2, -1},
            {{420, 104}, {335, 160}, p[3], {400, 345}, p[4], {650, 385}}, {-1, -1, 3, -1, 4, -1});
    default:
        return TrackLayout(true, d, {d[0], {330, 260}, d[1], d[3], d[4], {900, 600}, d[2], {800, 170}},
                           {0, -1, 1, 3, 4, -1, 2, -1}, {}, {});
    }
}

} // namespace assetgen
