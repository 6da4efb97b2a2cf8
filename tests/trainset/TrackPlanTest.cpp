/*
 * Checks the drawn plan of the shipped layouts 0 to 3, where PointAt() turns a position in metres
 * along the route into a point in a box. The tests walk the route in small steps to find jumps,
 * compare the loop's two ends, and measure where the stations lie. One test gives the plan fixed
 * station places, the others let it choose its own.
 */
#include "trainset/TrackPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const engine::Size kBox(320.0f, 240.0f);

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class ShippedLayoutPlan : public testing::TestWithParam<int> {
protected:
    station::Layout layout() const {
        std::string error;
        station::Layout shipped = station::Layout::shippedOrFallback(GetParam(), error);
        // shippedOrFallback() returns a layout even after an error, so the empty error is what
        // shows that the shipped one was read. ASSERT macros need a void function, hence EXPECT.
        EXPECT_TRUE(error.empty()) << error;
        return shipped;
    }
};

TEST_P(ShippedLayoutPlan, TheRouteIsOneUnbrokenLineInsideTheBox) {
    const station::Layout shipped = layout();
    const TrackPlan plan(shipped, kBox);
    engine::Vec2 previous = plan.PointAt(0.0);
    for (double position = 0.01; position <= shipped.routeLength(); position += 0.01) {
        const engine::Vec2 point = plan.PointAt(position);
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, kBox.width);
        EXPECT_GE(point.y, 0.0f);
        EXPECT_LE(point.y, kBox.height);
        // Where the loop ends the spur begins at the junction, so no step jumps.
        EXPECT_LT(Distance(point, previous), 4.0f) << "at " << position << " m";
        previous = point;
    }
}

TEST_P(ShippedLayoutPlan, TheLoopClosesAndStationsLieApart) {
    const station::Layout shipped = layout();
    const TrackPlan plan(shipped, kBox);
    // Stays a millimetre short of trackLength(), so that the point still belongs to the loop and
    // not to what follows it.
    EXPECT_LT(Distance(plan.PointAt(0.0), plan.PointAt(shipped.trackLength() - 0.001)), 1.0f);
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        // Starting at i + 1 compares each pair once and no station with itself.
        for (int j = i + 1; j < station::Layout::kDetectors; ++j) {
            const auto& a = shipped.detector(i);
            const auto& b = shipped.detector(j);
            if (a.present && b.present) {
                EXPECT_GT(Distance(plan.PointAt(a.start), plan.PointAt(b.start)), 20.0f) << i << " and " << j;
            }
        }
    }
}

// Where a layout picture of the screen's size has its five stations.
const TrackPlan::StationPlaces kPicturePlaces = {engine::Vec2(720, 514), engine::Vec2(185, 522),
                                                 engine::Vec2(520, 98), engine::Vec2(330, 265),
                                                 engine::Vec2(520, 365)};
const engine::Size kPicture(1024.0f, 768.0f);

TEST_P(ShippedLayoutPlan, GivenThePicturesPlacesTheStationsLieThereAndTheRouteStaysUnbroken) {
    const station::Layout shipped = layout();
    const TrackPlan plan(shipped, kPicture, kPicturePlaces);
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        const auto& detector = shipped.detector(i);
        // Detectors that start at or beyond the loop's end are left out of this check.
        if (detector.present && detector.start < shipped.trackLength()) {
            // The middle of the detector must lie on the given place: one that starts at 2.0 m and
            // is 0.4 m long is checked at 2.2 m.
            const engine::Vec2 middle = plan.PointAt(detector.start + detector.length * 0.5);
            EXPECT_LT(Distance(middle, *kPicturePlaces[static_cast<std::size_t>(i)]), 0.5f)
                << "station " << i;
        }
    }
    // As in the plan's own box, scaled up to the picture.
    engine::Vec2 previous = plan.PointAt(0.0);
    for (double position = 0.01; position <= shipped.routeLength(); position += 0.01) {
        const engine::Vec2 point = plan.PointAt(position);
        // The picture is 3.2 times the box (1024 / 320 and 768 / 240), so the limit of 4 would
        // become 12.8; 16 leaves some room above that.
        EXPECT_LT(Distance(point, previous), 16.0f) << "at " << position << " m";
        previous = point;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedLayoutPlan, testing::Values(0, 1, 2, 3));

} // namespace
