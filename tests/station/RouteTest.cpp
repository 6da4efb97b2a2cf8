/*
 * Drives the loco around shipped layouts and checks which detectors it passes, in which order, and
 * that the client hears the same. Changes are collected twice, from the station's own state and
 * from the decoded reports, and both lists must match the expected route. The last report is
 * remembered across drives so that heartbeats are not taken for changes. The remaining tests place
 * the loco by hand or swap the layout instead of driving.
 */
#include "StationFixture.h"

namespace station_test {

namespace {

// "A+" when a detector turns occupied, "A-" when it turns free.
std::string transition(int index, bool occupied) {
    return std::string(1, static_cast<char>('A' + index)) + (occupied ? "+" : "-");
}

class RouteTest : public StationFixture {
protected:
    // Drives until count detector changes happened; returns them as seen through the API and, decoded
    // from the address reports, as the client received them (heartbeat repeats removed).
    std::pair<std::vector<std::string>, std::vector<std::string>> driveAndWatch(int speedStep, bool forward,
                                                                                std::size_t count) {
        // The states before the drive are the baseline, so a detector that is occupied already
        // adds nothing until it changes.
        drive(speedStep, forward);
        std::vector<std::string> seen;
        std::vector<std::string> reported;
        std::array<bool, 5> last{};
        for (int i = 0; i < 5; ++i) {
            last[i] = station->detectorOccupied(i);
        }
        // The frame limit, 200 s of station time, ends the loop if the expected changes never
        // come. The lists are then too short and the comparison fails.
        for (int frame = 0; frame < 10000 && seen.size() < count; ++frame) {
            station->step(0.02);
            for (int i = 0; i < 5; ++i) {
                if (station->detectorOccupied(i) != last[i]) {
                    last[i] = station->detectorOccupied(i);
                    seen.push_back(transition(i, last[i]));
                }
            }
            // Reports are fetched every 25 frames, which is 0.5 s, and once more after the last
            // change; without that final fetch the reported list could end early.
            if (frame % 25 == 0 || seen.size() >= count) {
                for (const Bytes& report : drain()) {
                    // A heartbeat equals the report before it, while a real change differs in
                    // address or state. Just the 8 byte address form is decoded here; its address
                    // counts from 1 and the index from 0.
                    if (report != m_lastReport && report.size() == 8) {
                        reported.push_back(transition(report[5] - 1, report[7] != 0));
                    }
                    m_lastReport = report;
                }
            }
        }
        return {seen, reported};
    }
    void startOn(int layout) {
        start(shipped(layout));
        // The heartbeat at first repeats the last report of the registration. Without remembering
        // it, the first repeat would count as a change. The layout needs at least one detector, as
        // back() on an empty list is undefined.
        m_lastReport = registerClient().back();
    }

private:
    Bytes m_lastReport;
};

struct RouteCase {
    int layout;
    bool forward;
    std::vector<std::string> changes;
};

// Most lists run on until a detector comes round again, which covers the loop's closing point. The
// order follows the track, not the letters: layout 3 passes D and E between B and C. Layout 2 run
// backward leaves the loop after C and goes over D and E instead of coming back to B.
const RouteCase kRouteCases[] = {
    {0, true, {"A+", "A-", "B+", "B-", "C+", "C-", "A+", "A-"}},
    {0, false, {"C+", "C-", "B+", "B-", "A+", "A-", "C+", "C-"}},
    {1, true, {"A+", "A-", "B+", "B-", "C+", "C-", "A+", "A-"}},
    {2, true, {"B+", "B-", "C+", "C-", "A+", "A-", "B+", "B-"}},
    {2, false, {"A+", "A-", "C+", "C-", "D+", "D-", "E+", "E-"}},
    {3, true, {"A+", "A-", "B+", "B-", "D+", "D-", "E+", "E-", "C+", "C-", "A+", "A-"}},
    {3, false, {"C+", "C-", "E+", "E-", "D+", "D-", "B+", "B-", "A+", "A-", "C+", "C-"}},
};

TEST_F(RouteTest, LocoPassesTheDetectorsInRouteOrderAndEachChangeIsReported) {
    for (const RouteCase& routeCase : kRouteCases) {
        SCOPED_TRACE("layout " + std::to_string(routeCase.layout) +
                     (routeCase.forward ? " forward" : " backward"));
        startOn(routeCase.layout);
        const auto [seen, reported] = driveAndWatch(80, routeCase.forward, routeCase.changes.size());
        EXPECT_EQ(seen, routeCase.changes);
        EXPECT_EQ(reported, routeCase.changes);
    }
}

TEST_F(RouteTest, SidingEndsAtABufferStopAndTheLocoDrivesForwardToLeaveIt) {
    startOn(2);
    driveAndWatch(126, false, 8);
    // Another 10 s at full speed step bring the loco from E to the buffer stop. There it stands
    // exactly at the route's end, beyond E, although the command still says drive.
    for (int frame = 0; frame < 500; ++frame) {
        station->step(0.02);
    }
    EXPECT_EQ(station->position(), station->layout().routeLength());
    EXPECT_EQ(station->velocity(), 0.0);
    EXPECT_FALSE(station->detectorOccupied(4));
    const auto [seen, reported] = driveAndWatch(60, true, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"E+", "E-", "D+", "D-", "C+", "C-"}));
    EXPECT_EQ(reported, seen);
}

TEST_F(RouteTest, DetectorIsOccupiedWhileTheLocoIsOverIt) {
    start(shipped(3));
    registerClient();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const station::Layout::Detector& detector = station->layout().detector(i);
        station->placeLoco(detector.start + detector.length / 2.0);
        EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 0" + std::to_string(i + 1) + " 00 01")});
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(station->detectorOccupied(j), i == j);
        }
        // One centimetre past the end is enough to free the detector. This also leaves all of them
        // free before the next placement, so each drain holds a single report.
        station->placeLoco(detector.start + detector.length + 0.01);
        EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 0" + std::to_string(i + 1) + " 00 00")});
    }
}

TEST_F(RouteTest, SetLayoutPutsTheLocoOnTheNewStartAndReportsWhatChanged) {
    start(shipped(0));
    registerClient();
    station->placeLoco(2.6);
    drain();
    EXPECT_TRUE(station->detectorOccupied(1));
    station->setLayout(shipped(3));
    EXPECT_EQ(station->position(), 0.0);
    // Only B, occupied by the loco before, changes its state. The new layout's extra detectors are
    // free and are not announced, but asking for all states then lists all five.
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 02 00 00")});
    EXPECT_EQ(exchange({hex("07 00 A4 00 A0 00 00")}).size(), 5U);
}

} // namespace
} // namespace station_test
