/*
 * Checks the bytes of detector reports in both kinds, by address and by tag, and how a forced
 * state competes with the loco on the track. Each test starts a layout, registers a client,
 * changes a detector and compares everything the client received. Draining after each change
 * matters, as leftover reports would be taken for the next one's.
 */
#include "StationFixture.h"

namespace station_test {

namespace {

struct ReportCase {
    int layout;
    station::ReportKind kind;
    int detector;
    const char* occupied;
    const char* free;
};

// An address report has 8 bytes and shows the state in its last one. A tag report has 9, with 20
// for occupied and 21 for free in the fifth byte, then the tag, and the address in the eighth.
// Layouts 1 and 3 use tags 16 above the address, so detector C becomes hex 13 there.
const ReportCase kReportCases[] = {
    {0, station::ReportKind::Address, 0, "08 00 A4 00 01 01 00 01", "08 00 A4 00 01 01 00 00"},
    {2, station::ReportKind::Address, 4, "08 00 A4 00 01 05 00 01", "08 00 A4 00 01 05 00 00"},
    {0, station::ReportKind::Rfid, 0, "09 00 A4 00 20 01 00 01 00", "09 00 A4 00 21 01 00 01 00"},
    {2, station::ReportKind::Rfid, 3, "09 00 A4 00 20 04 00 04 00", "09 00 A4 00 21 04 00 04 00"},
    {1, station::ReportKind::Rfid, 2, "09 00 A4 00 20 13 00 03 00", "09 00 A4 00 21 13 00 03 00"},
    {3, station::ReportKind::Rfid, 4, "09 00 A4 00 20 15 00 05 00", "09 00 A4 00 21 15 00 05 00"},
};

class ReportKindTest : public StationFixture {};

TEST_F(ReportKindTest, ReportsByAddressOrByTheWorldsTag) {
    for (const ReportCase& reportCase : kReportCases) {
        SCOPED_TRACE(std::to_string(reportCase.layout) + " " + reportCase.occupied);
        station::StationOptions options;
        options.reports = reportCase.kind;
        start(shipped(reportCase.layout), options);
        registerClient();
        station->forceDetector(reportCase.detector, station::DetectorForce::Occupied);
        EXPECT_EQ(drain(), std::vector<Bytes>{hex(reportCase.occupied)});
        EXPECT_TRUE(station->detectorOccupied(reportCase.detector));
        station->forceDetector(reportCase.detector, station::DetectorForce::Free);
        EXPECT_EQ(drain(), std::vector<Bytes>{hex(reportCase.free)});
        // Handing the detector back to the track changes nothing while the loco is elsewhere.
        station->forceDetector(reportCase.detector, station::DetectorForce::Track);
        EXPECT_TRUE(drain().empty());
    }
}

// Changing the kind sends nothing by itself, as each drain finds just the one report caused by
// moving the loco. The report that frees B already has the new kind, although B was reported
// occupied in the old one.
TEST_F(ReportKindTest, KindCanChangeDuringARun) {
    start(shipped(1));
    registerClient();
    station->setReportKind(station::ReportKind::Rfid);
    station->placeLoco(3.1);
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("09 00 A4 00 20 12 00 02 00")});
    station->setReportKind(station::ReportKind::Address);
    station->placeLoco(0.0);
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 02 00 00")});
}

TEST_F(ReportKindTest, ForcedDetectorHoldsWhileTheLocoPasses) {
    start(shipped(0));
    registerClient();
    // Forcing free a detector that is free already is no change and sends no report.
    station->forceDetector(0, station::DetectorForce::Free);
    station->placeLoco(0.7);
    EXPECT_FALSE(station->detectorOccupied(0));
    EXPECT_TRUE(drain().empty());
    // Giving the detector back makes the station look at the track again, so A is reported at once
    // without the loco moving.
    station->forceDetector(0, station::DetectorForce::Track);
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 01 00 01")});
}

TEST_F(ReportKindTest, ForcedDetectorMissingFromTheLayoutIsReportedToo) {
    start(shipped(0));
    registerClient();
    station->forceDetector(3, station::DetectorForce::Occupied);
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 04 00 01")});
    // The layout has three detectors, and the forced D now counts as well, so asking for all
    // states brings four reports.
    EXPECT_EQ(exchange({hex("07 00 A4 00 A0 00 00")}).size(), 4U);
}

} // namespace
} // namespace station_test
