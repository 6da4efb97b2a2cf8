/*
 * Checks the geometry of the four track layouts: where the stations lie, which way routes run, and
 * how a line is shortened at its ends. The tests fetch a layout by id and treat its loop, spur and
 * routes as lists of points. Small helpers for distance and length turn those lists into numbers
 * that are compared with tolerances, so the tests depend on where a line runs and not on how many
 * points it has.
 */
#include "tools/assetgen/TrackLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace assetgen {
namespace {

double distance(LayoutPoint a, LayoutPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The smallest distance from p to any point of the line.
double nearest(const std::vector<LayoutPoint>& line, LayoutPoint p) {
    // Measures to the listed points and not to the segments between them, so a line must have
    // points close together to pass a tight limit. An empty line gives 1e18, which fails the "less
    // than" checks.
    double best = 1e18;
    for (const auto& q : line)
        best = std::min(best, distance(p, q));
    return best;
}

double length(const std::vector<LayoutPoint>& line) {
    // Sums the segments between neighbours; a line of fewer than two points has length 0.
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i)
        total += distance(line[i - 1], line[i]);
    return total;
}

struct StationPlace {
    int layout;
    int station;
    LayoutPoint place;
};

void PrintTo(const StationPlace& c, std::ostream* os) {
    *os << "layout " << c.layout << " station " << c.station;
}

class StationPlaces : public testing::TestWithParam<StationPlace> {};

// The game draws its station views at these coordinates, so the track must pass exactly there.
TEST_P(StationPlaces, StationLiesOnTheTrackAtTheGamesCoordinates) {
    const TrackLayout* layout = TrackLayout::byId(GetParam().layout);
    ASSERT_NE(layout, nullptr);
    const LayoutPoint p = layout->station(GetParam().station);
    EXPECT_DOUBLE_EQ(p.x, GetParam().place.x);
    EXPECT_DOUBLE_EQ(p.y, GetParam().place.y);
    std::vector<LayoutPoint> track = layout->loop();
    // A station may lie on the spur instead of the loop, so both are searched. The jump where the
    // two lists join does no harm, because only points are measured.
    track.insert(track.end(), layout->spur().begin(), layout->spur().end());
    EXPECT_LT(nearest(track, p), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Coordinates, StationPlaces,
                         testing::Values(StationPlace{2, 0, {720, 514}}, StationPlace{2, 1, {185, 522}},
                                         StationPlace{2, 2, {520, 98}}, StationPlace{2, 3, {330, 265}},
                                         StationPlace{2, 4, {520, 365}}, StationPlace{3, 0, {560, 160}},
                                         StationPlace{3, 1, {334, 513}}, StationPlace{3, 2, {865, 402}},
                                         StationPlace{3, 3, {533, 513}}, StationPlace{3, 4, {720, 639}},
                                         StationPlace{0, 2, {520, 98}}, StationPlace{1, 2, {865, 402}}));

TEST(TrackLayout, LayoutsHaveTheirStationCountsAndWorlds) {
    // Indexed by layout id: 0 and 1 have three stations, 2 and 3 have five. Odd ids are the
    // detective layouts, and an id outside 0 to 3 gives a null pointer.
    const int counts[] = {3, 3, 5, 5};
    for (int id = 0; id < TrackLayout::kCount; ++id) {
        EXPECT_EQ(TrackLayout::byId(id)->stationCount(), counts[id]) << id;
        EXPECT_EQ(TrackLayout::byId(id)->detective(), id % 2 == 1) << id;
    }
    EXPECT_EQ(TrackLayout::byId(4), nullptr);
    EXPECT_EQ(TrackLayout::byId(-1), nullptr);
    EXPECT_TRUE(TrackLayout::byId(2)->spur().size() > 2);
    EXPECT_TRUE(TrackLayout::byId(3)->spur().empty());
}

struct RouteCase {
    int layout, from, to;
    bool forward;
    std::vector<int> passes; // stations the route goes through on the way
    std::vector<int> avoids; // stations it must not touch
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << "layout " << c.layout << " " << c.from << " to " << c.to << (c.forward ? " forward" : " backward");
}

class Routes : public testing::TestWithParam<RouteCase> {};

TEST_P(Routes, RunFromStationToStationTheRightWayRound) {
    const RouteCase& c = GetParam();
    const TrackLayout* layout = TrackLayout::byId(c.layout);
    const auto route = layout->route(c.from, c.to, c.forward);
    // Stops here on an empty route, since front() and back() below need at least one point.
    ASSERT_GE(route.size(), 2u);
    EXPECT_LT(distance(route.front(), layout->station(c.from)), 0.5);
    EXPECT_LT(distance(route.back(), layout->station(c.to)), 0.5);
    for (int s : c.passes)
        EXPECT_LT(nearest(route, layout->station(s)), 1.0) << "should pass station " << s;
    // The limit is far wider than the 1.0 used for passing, so a route that merely runs close to a
    // forbidden station fails as well.
    for (int s : c.avoids)
        EXPECT_GT(nearest(route, layout->station(s)), 30.0) << "should not touch station " << s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Routes,
    testing::Values(RouteCase{0, 0, 2, true, {1}, {}},       // park forward runs A, B, C
                    RouteCase{0, 0, 2, false, {}, {1}},      // backward from A reaches C first
                    RouteCase{3, 0, 2, true, {1, 3, 4}, {}}, // detective forward A, B, D, E, C
                    RouteCase{3, 0, 2, false, {}, {1, 3, 4}},
                    RouteCase{2, 3, 4, true, {}, {0, 1, 2}}, // along the spur from D to E
                    RouteCase{2, 0, 4, true, {1, 3}, {2}}, // into the spur (it leaves between B and C) past D
                    RouteCase{2, 4, 0, true, {3, 2}, {1}}, // out of the spur, on forward through C
                    RouteCase{2, 4, 0, false, {3, 1}, {2}})); // out of the spur, backward through B

TEST(TrackLayout, SameStationMeansOnceRoundTheLoop) {
    const TrackLayout* layout = TrackLayout::byId(1);
    const auto round = layout->route(1, 1, true);
    std::vector<LayoutPoint> closed = layout->loop();
    // The loop does not repeat its first point, so the closing segment is added before the lengths
    // are compared.
    closed.push_back(closed.front());
    EXPECT_NEAR(length(round), length(closed), 1.0);
    EXPECT_LT(nearest(round, layout->station(0)), 1.0);
    EXPECT_LT(nearest(round, layout->station(2)), 1.0);
}

// The same letter means opposite directions in the two worlds: 'r' is forward on layout 0, 'f' is
// forward on layout 3.
TEST(TrackLayout, ForwardSuffixIsInvertedBetweenTheWorlds) {
    EXPECT_TRUE(TrackLayout::byId(0)->forwardSuffixIs('r'));
    EXPECT_FALSE(TrackLayout::byId(0)->forwardSuffixIs('f'));
    EXPECT_TRUE(TrackLayout::byId(3)->forwardSuffixIs('f'));
    EXPECT_FALSE(TrackLayout::byId(3)->forwardSuffixIs('r'));
}

TEST(TrimPolyline, CutsBothEndsAlongTheLine) {
    // The line is 20 long. Cutting 5 from each end leaves (5,0), (10,0), (10,5), with the corner
    // kept. Cutting 15 and 10 asks for 25, more than there is, so no drawable line of two points
    // may remain.
    const std::vector<LayoutPoint> line{{0, 0}, {10, 0}, {10, 10}};
    const auto trimmed = trimPolyline(line, 5, 5);
    ASSERT_EQ(trimmed.size(), 3u);
    EXPECT_DOUBLE_EQ(trimmed.front().x, 5);
    EXPECT_DOUBLE_EQ(trimmed.back().y, 5);
    EXPECT_LT(trimPolyline(line, 15, 10).size(), 2u);
}

} // namespace
} // namespace assetgen
