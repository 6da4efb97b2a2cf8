/*
 * Checks how layout text becomes a track and what that track then answers about positions on it.
 * Texts go through the parser as strings, so only the tests of shipped and missing layouts touch
 * files. The parsed layout is asked to move a position, to tell whether a detector covers it, and
 * to name the nearest detector within reach. Errors come back through a string argument and are
 * compared by their wording, so a reworded message breaks these tests.
 */
#include "station/Layout.h"

#include <gtest/gtest.h>

namespace station_test {

namespace {

const char* const kLoop = "world park\nroute loop 6\ndetector A 1 0.5\n";
// The loop takes positions 0 to 6 and the spur carries on from 6 to 8, so E, at 7 to 7.5, lies on
// the spur.
const char* const kSpur = "world park\nroute loop 6\nspur 2\ndetector E 7 0.5\n";
// Same lengths as the spur above, but entered by running backward past position 0. Positions on it
// therefore grow while the loco backs in.
const char* const kSiding = "world park\nroute loop 6\nspur 2 backward\ndetector E 7 0.5\n";
const char* const kLine = "world detective\nroute line 3\ndetector A 1 0.5\n";

// A text that does not parse fails the test with the parser's message, and the test goes on with
// the fallback layout instead of dereferencing an empty result. Later failures in the same test
// may just follow from that.
station::Layout parsed(const char* text) {
    std::string error;
    auto layout = station::Layout::parse(text, "test.txt", error);
    EXPECT_TRUE(layout) << error;
    return layout ? *layout : station::Layout::fallback();
}

TEST(LayoutTest, ReadsEveryKey) {
    const station::Layout layout = parsed("# comment line\n"
                                          "name a test layout  \n"
                                          "world detective\n"
                                          "route loop 8.5   # metres\n"
                                          "spur 1.5\n"
                                          "start 2\n"
                                          "scale 160\n"
                                          "top-speed 250\n"
                                          "detector C 3 0.25\n"
                                          "detector E 9.5 0.5\n");
    // The two trailing spaces stay part of the name.
    EXPECT_EQ(layout.name(), "a test layout  ");
    EXPECT_EQ(layout.world(), station::World::Detective);
    EXPECT_EQ(layout.routeKind(), station::RouteKind::Loop);
    EXPECT_EQ(layout.trackLength(), 8.5);
    // The route is the loop plus the spur: 8.5 + 1.5 = 10. The track length above counts the loop
    // alone.
    EXPECT_EQ(layout.routeLength(), 10.0);
    EXPECT_EQ(layout.startPosition(), 2.0);
    EXPECT_EQ(layout.scale(), 160.0);
    EXPECT_EQ(layout.topSpeedKmh(), 250.0);
    // Indices 0 to 4 stand for A to E whether or not the layout has them. A has no line in this
    // text, so its slot can be asked for but is not present.
    EXPECT_FALSE(layout.detector(0).present);
    EXPECT_TRUE(layout.detector(2).present);
    EXPECT_EQ(layout.detector(2).start, 3.0);
    EXPECT_EQ(layout.detector(2).length, 0.25);
    // C has index 2 and address 3. In the detective world its tag is 19, which is 16 above the
    // address.
    EXPECT_EQ(layout.detectorTag(2), 19);
    EXPECT_EQ(station::Layout::detectorAddress(2), 3);
}

// An error found on one line carries that line's number, counted from 1, while one that concerns
// the layout as a whole carries 0. Detector B at 5.5 with length 1 would end at 6.5 on a track of
// 6, and that is reported with 0 although a single line causes it.
TEST(LayoutTest, RejectsBadFilesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The nan case needs its own check because each ordered comparison with nan is false, so a
    // plain test for "0 or less" would let it through.
    const Case cases[] = {
        {"world park\ndetector A 1 1\n", "test.txt:0: no route line"},
        {"route loop 6\ndetector A 1 1\n", "test.txt:0: no world line"},
        {"world park\nroute loop 6\n", "test.txt:0: no detector"},
        {"world park\nroute circle 6\n", "test.txt:2: route must be loop or line"},
        {"world park\nroute loop -1\n", "test.txt:2: route needs a length above 0"},
        {"world park\nroute loop six\n", "test.txt:2: route needs a length above 0"},
        {"world town\n", "test.txt:1: world must be park or detective"},
        {"world park\nroute loop 6\ndetector F 1 1\n", "test.txt:3: detector needs a letter A to E"},
        {"world park\nroute loop 6\ndetector A 1\n", "test.txt:3: detector A needs a position"},
        {"world park\nroute loop 6\ndetector A 1 0\n", "test.txt:3: detector A needs a position"},
        {"world park\nroute loop 6\ndetector A 1 1\ndetector A 2 1\n", "test.txt:4: detector A given twice"},
        {"world park\nroute loop 6\ndetector B 5.5 1\n", "test.txt:0: detector B runs past the end"},
        {"world park\nroute line 6\nspur 2\ndetector A 1 1\n", "test.txt:0: a spur needs a loop route"},
        {"world park\nroute loop 6\nspur 2 sideways\ndetector A 1 1\n",
         "test.txt:3: a spur is entered forward or backward"},
        {"world park\nroute loop 6\nstart 7\ndetector A 1 1\n", "test.txt:0: start lies past the end"},
        {"world park\nroute loop 6 7\n", "test.txt:2: extra words after 'route'"},
        {"world park\nspeed 3\n", "test.txt:2: unknown key 'speed'"},
        {"world park\nscale 0\n", "test.txt:2: scale needs a number above 0"},
        {"world park\ntop-speed nan\n", "test.txt:2: top-speed needs a number above 0"},
    };
    for (const Case& badCase : cases) {
        SCOPED_TRACE(badCase.text);
        std::string error;
        EXPECT_FALSE(station::Layout::parse(badCase.text, "test.txt", error));
        // Searching backward from position 0 can match only at the very start, so a case gives the
        // beginning of the message and whatever follows it is ignored.
        EXPECT_EQ(error.rfind(badCase.error, 0), 0U) << error;
    }
}

TEST(LayoutTest, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(station::Layout::load("/nonexistent/layout9.txt", error));
    EXPECT_EQ(error, "/nonexistent/layout9.txt: cannot be read");
}

// The position is changed in place, and the return value tells whether the loco ran into an end of
// the track. From 5.8 a move of 0.5 gives 6.3: on a plain loop that wraps to 0.3, on a forward
// spur it stays 6.3. On the siding, 0.2 moved by -0.5 passes the start by 0.3 and lands at 6 +
// 0.3. At a buffer stop the position is held at the end, so 7.8 becomes 8.0, not 8.3.
TEST(LayoutTest, MovesAlongTheRoute) {
    struct Case {
        const char* name;
        const char* layout;
        double from;
        double distance;
        double to;
        bool bufferStop;
    };
    const Case cases[] = {
        {"loop forward", kLoop, 1.0, 0.5, 1.5, false},
        {"loop wraps forward", kLoop, 5.8, 0.5, 0.3, false},
        {"loop wraps backward", kLoop, 0.2, -0.5, 5.7, false},
        {"spur entered from the loop's end", kSpur, 5.8, 0.5, 6.3, false},
        {"spur ends at the buffer stop", kSpur, 7.8, 0.5, 8.0, true},
        {"spur left backward onto the loop", kSpur, 6.2, -0.5, 5.7, false},
        {"backward on the loop stays on the loop", kSpur, 0.2, -0.5, 5.7, false},
        {"siding entered backward past the loop's start", kSiding, 0.2, -0.5, 6.3, false},
        {"siding ends at the buffer stop", kSiding, 7.8, -0.5, 8.0, true},
        {"siding left forward onto the loop", kSiding, 6.2, 0.5, 0.3, false},
        {"forward on the loop stays on the loop", kSiding, 5.8, 0.5, 0.3, false},
        {"line ends forward", kLine, 2.8, 0.5, 3.0, true},
        {"line ends backward", kLine, 0.2, -0.5, 0.0, true},
        {"line inside", kLine, 1.0, 1.0, 2.0, false},
    };
    for (const Case& moveCase : cases) {
        SCOPED_TRACE(moveCase.name);
        const station::Layout layout = parsed(moveCase.layout);
        double position = moveCase.from;
        EXPECT_EQ(layout.move(position, moveCase.distance), moveCase.bufferStop);
        // Wrapping adds or subtracts the loop's length, and sums such as 5.8 + 0.5 - 6 are not
        // exact in binary, hence the small tolerance.
        EXPECT_NEAR(position, moveCase.to, 1e-12);
    }
}

// Both ends belong to the stretch: A starts at 1 with length 0.5, so 1.0 and 1.5 are covered. B is
// not in this layout and covers nothing.
TEST(LayoutTest, DetectorCoversItsStretchOnly) {
    const station::Layout layout = parsed(kLoop);
    EXPECT_FALSE(layout.covers(0, 0.99));
    EXPECT_TRUE(layout.covers(0, 1.0));
    EXPECT_TRUE(layout.covers(0, 1.5));
    EXPECT_FALSE(layout.covers(0, 1.51));
    EXPECT_FALSE(layout.covers(1, 1.2));
}

// The distance runs to the nearer end of a stretch and is 0 on it. With A at 0.2 to 0.6, position
// 1.3 is 0.7 away and within the reach of 0.8, while 1.8 is 1.2 from both A and C and gives -1. On
// a plain loop the way across the closing point counts too: from 5.6 it is 0.4 + 0.2 = 0.6 to A.
TEST(LayoutTest, NearestDetectorWithinReach) {
    struct Case {
        const char* name;
        const char* layout;
        double position;
        int nearest;
    };
    const char* const kTwo = "world park\nroute loop 6\ndetector A 0.2 0.4\ndetector C 3 0.4\n";
    const Case cases[] = {
        {"on the stretch", kTwo, 0.4, 0},
        {"past its end within reach", kTwo, 1.3, 0},
        {"before its start within reach", kTwo, 2.4, 2},
        {"out of reach of both", kTwo, 1.8, -1},
        {"round the loop's closing point", kTwo, 5.6, 0},
        {"the nearer of two", "world park\nroute loop 6\ndetector A 1 0.4\ndetector B 2 0.4\n", 1.8, 1},
        {"a spur has no way round", kSpur, 0.3, -1},
        {"on a spur", kSpur, 7.8, 4},
        {"a line has no way round", "world park\nroute line 6\ndetector A 0.2 0.4\n", 5.9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsed(c.layout).nearestDetector(c.position, 0.8), c.nearest);
    }
}

TEST(LayoutTest, ShippedLayoutsAreReadAndAMissingOneFallsBack) {
    for (int id = 0; id < 4; ++id) {
        std::string error;
        const station::Layout layout = station::Layout::shippedOrFallback(id, error);
        EXPECT_TRUE(error.empty()) << error;
        // Loading falls back instead of failing, so the name is compared as well to show that the
        // shipped file itself was read.
        EXPECT_NE(layout.name(), station::Layout::fallback().name());
    }
    std::string error;
    const station::Layout layout = station::Layout::shippedOrFallback(9, error);
    EXPECT_EQ(error, station::Layout::shippedPath(9) + ": cannot be read");
    EXPECT_EQ(layout.name(), station::Layout::fallback().name());
}

TEST(LayoutTest, FallbackIsALoopWithThreeStations) {
    const station::Layout layout = station::Layout::fallback();
    EXPECT_EQ(layout.routeKind(), station::RouteKind::Loop);
    EXPECT_TRUE(layout.detector(0).present && layout.detector(1).present && layout.detector(2).present);
    EXPECT_FALSE(layout.detector(3).present || layout.detector(4).present);
}

} // namespace
} // namespace station_test
