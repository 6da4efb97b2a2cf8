/*
 * Checks how the simulated station behaves when datagrams are lost, delayed, packed together or
 * silenced for a while. Tests start a station, usually register a client, set the faults and then
 * move the station's own clock with step, so times are exact and do not depend on the machine.
 * What reached the client is read with drain or waitForOne. Most tests register before setting a
 * fault, because the registration itself would be hit by it. The last test uses the Outbox alone,
 * without a station.
 */
#include "StationFixture.h"

#include "station/Outbox.h"

namespace station_test {

namespace {

// The heartbeat expected from the first layout while no detector has been forced.
const Bytes kFreeC = hex("08 00 A4 00 01 03 00 00");
// The report expected once detector 1 has been forced to occupied.
const Bytes kOccupiedB = hex("08 00 A4 00 01 02 00 01");

class FaultTest : public StationFixture {
protected:
    // Starts a new station on each call, so one test can compare several runs from the same
    // beginning.
    void startWith(const station::FaultSettings& faults, int layout = 0, std::uint32_t seed = 1) {
        station::StationOptions options;
        options.faults = faults;
        options.seed = seed;
        start(shipped(layout), options);
    }
    // Runs seconds of heartbeats with datagrams lost, then counts what got through.
    std::size_t heartbeatsThrough(double dropFraction, std::uint32_t seed) {
        startWith({}, 0, seed);
        // Registered while nothing is lost yet; with a share of 1.0 the client would otherwise
        // never become known.
        registerClient();
        station::FaultSettings faults;
        faults.dropFraction = dropFraction;
        station->setFaults(faults);
        for (int i = 0; i < 300; ++i) {
            station->step(0.01);
        }
        station->setFaults({});
        return drain().size();
    }
};

TEST_F(FaultTest, DropsTheShareOfDatagramsTheSeedDecides) {
    // 3 s of heartbeats are 20 datagrams.
    EXPECT_EQ(heartbeatsThrough(0.0, 1), 20U);
    EXPECT_EQ(heartbeatsThrough(1.0, 1), 0U);
    const std::size_t half = heartbeatsThrough(0.5, 7);
    // Half of 20 is 10. The wide limits only rule out a share that is far off, as the exact count
    // depends on the seed.
    EXPECT_GT(half, 3U);
    EXPECT_LT(half, 17U);
    EXPECT_EQ(heartbeatsThrough(0.5, 7), half);
}

TEST_F(FaultTest, SameSeedLosesTheSameDatagrams) {
    // Notes the station's time after each 0.1 s in which something arrived. Heartbeats are 0.15 s
    // apart, so a round holds at most one, and equal lists mean that the same ones were lost.
    auto arrivalTimes = [this](std::uint32_t seed) {
        startWith({}, 0, seed);
        registerClient();
        station::FaultSettings faults;
        faults.dropFraction = 0.4;
        std::vector<double> times;
        for (int i = 0; i < 30; ++i) {
            station->setFaults(faults);
            for (int j = 0; j < 5; ++j) {
                station->step(0.02);
            }
            station->setFaults({});
            if (!drain().empty()) {
                times.push_back(station->time());
            }
        }
        return times;
    };
    const std::vector<double> first = arrivalTimes(42);
    EXPECT_EQ(arrivalTimes(42), first);
    EXPECT_FALSE(first.empty());
}

TEST_F(FaultTest, DroppedCommandsAreNeverSeen) {
    station::FaultSettings faults;
    faults.dropFraction = 1.0;
    // The fault is active from the start, so the registration is lost along with the drive
    // command.
    startWith(faults);
    send(kStartSequence);
    send(driveCommand(60, true));
    for (int i = 0; i < 10; ++i) {
        station->step(0.01);
    }
    EXPECT_FALSE(station->registeredClient());
    EXPECT_EQ(station->speedStep(), 0);
    EXPECT_TRUE(client.waitForOne(20).empty());
}

TEST_F(FaultTest, DelayedDatagramsLeaveLater) {
    startWith({});
    registerClient();
    station::FaultSettings faults;
    faults.delaySeconds = 0.1;
    station->setFaults(faults);
    station->forceDetector(1, station::DetectorForce::Occupied);
    // What is on its way keeps its time of leaving when the delay is taken away.
    station->setFaults({});
    EXPECT_TRUE(drain().empty());
    // 0.099 s is just short of the delay, and the next 0.001 s completes it. The total of 0.1 s
    // also stays below the 0.15 s to a heartbeat, so a single datagram is expected.
    station->step(0.099);
    EXPECT_TRUE(drain().empty());
    station->step(0.001);
    EXPECT_EQ(drain(), std::vector<Bytes>{kOccupiedB});
}

TEST_F(FaultTest, SilentStationHearsAndSendsNothingThenComesBack) {
    startWith({});
    registerClient();
    station->goSilent(1.0);
    EXPECT_TRUE(station->isSilent());
    send(driveCommand(60, true));
    station->forceDetector(1, station::DetectorForce::Occupied);
    // One step spans the whole silence, which is over as soon as its full second has passed.
    station->step(1.0);
    EXPECT_FALSE(station->isSilent());
    EXPECT_EQ(station->speedStep(), 0);
    EXPECT_TRUE(drain().empty());
    // The heartbeat comes back with the latest report; the change itself was lost.
    station->step(0.05);
    // Heartbeats keep their rhythm during the silence: 1.05 s is seven times 0.15 s, so one is due
    // now.
    EXPECT_EQ(drain(), std::vector<Bytes>{kOccupiedB});
    // The client is still registered after the silence and can drive without a new start sequence.
    drive(60, true);
    EXPECT_EQ(station->speedStep(), 60);
}

TEST_F(FaultTest, SilenceThatHearsObeysCommandsButAnswersNothing) {
    station::FaultSettings faults;
    faults.silenceHears = true;
    startWith(faults);
    registerClient();
    // The loco has to be moving first, or the speed of 0 checked below would prove nothing.
    drive(60, true);
    station->goSilent(1.0);
    send(driveCommand(0, true));
    station->step(0.5);
    EXPECT_EQ(station->speedStep(), 0);
    // Neither the loco information nor a heartbeat left the station.
    EXPECT_TRUE(client.waitForOne(50).empty());
}

TEST_F(FaultTest, ScheduledSilenceStartsAndEndsOnTime) {
    station::FaultSettings faults;
    faults.silentAfter = 0.5;
    faults.silentFor = 0.5;
    startWith(faults);
    registerClient();
    station->step(0.499);
    // Heartbeats at 0.15, 0.30 and 0.45 s fall before the silence that starts at 0.5 s.
    EXPECT_EQ(drain().size(), 3U);
    station->step(0.001);
    EXPECT_TRUE(station->isSilent());
    station->step(0.5);
    EXPECT_FALSE(station->isSilent());
    EXPECT_TRUE(drain().empty());
    station->step(0.1);
    // The step runs from 1.0 to 1.1 s and so takes in the heartbeat at 1.05 s.
    EXPECT_EQ(drain(), std::vector<Bytes>{kFreeC});
}

TEST_F(FaultTest, PackedReportsShareOneDatagramAndTheHeartbeatRepeatsIt) {
    struct Case {
        station::ReportKind kind;
        const char* packed;
    };
    const Case cases[] = {
        {station::ReportKind::Address,
         "08 00 A4 00 01 01 00 00 08 00 A4 00 01 02 00 00 08 00 A4 00 01 03 00 00 "
         "08 00 A4 00 01 04 00 00 08 00 A4 00 01 05 00 00"},
        {station::ReportKind::Rfid,
         "09 00 A4 00 21 11 00 01 00 09 00 A4 00 21 12 00 02 00 09 00 A4 00 21 13 00 03 00 "
         "09 00 A4 00 21 14 00 04 00 09 00 A4 00 21 15 00 05 00"},
    };
    for (const Case& packCase : cases) {
        SCOPED_TRACE(packCase.packed);
        station::FaultSettings faults;
        faults.pack = true;
        station::StationOptions options;
        options.faults = faults;
        options.reports = packCase.kind;
        start(shipped(3), options);
        // Registration is answered with the reports of all five detectors in one datagram, 40
        // bytes by address or 45 by RFID.
        EXPECT_EQ(registerClient(), std::vector<Bytes>{hex(packCase.packed)});
        const std::vector<Arrival> arrivals = advance(0.15);
        ASSERT_EQ(arrivals.size(), 1U);
        // With packing, the heartbeat repeats the whole datagram and not just the latest report.
        EXPECT_EQ(arrivals[0].bytes, hex(packCase.packed));
        // Loco information keeps its own datagram.
        EXPECT_EQ(exchange({driveCommand(10, true), hex("07 00 A4 00 A0 01 00")}).size(), 2U);
    }
}

TEST(OutboxTest, PackedDatagramsStayWithinWhatAClientReads) {
    station::Outbox outbox(1);
    outbox.configure(0.0, 0, true);
    const station::Peer peer{0x7F000001, 5000};
    const station::Peer other{0x7F000001, 5001};
    for (int i = 0; i < 10; ++i) {
        outbox.addRecord(peer, Bytes(8, static_cast<std::uint8_t>(i)), true);
    }
    outbox.addRecord(other, Bytes(8, 0xAA), true);
    outbox.addRecord(peer, Bytes(14, 0xEE), false);
    outbox.addRecord(peer, Bytes(8, 0xBB), true);
    std::vector<std::size_t> sizes;
    for (const station::Outbox::Datagram& datagram : outbox.takeDatagrams()) {
        sizes.push_back(datagram.bytes.size());
    }
    // Ten records of 8 bytes are 80 bytes, which are split into 64 and 16. The other client gets
    // its own 8, and the 14 bytes marked as not packable stay alone. The last 8 do not go back
    // into the 16, because the 14 came in between and the order is kept.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{64, 16, 8, 14, 8}));
}

} // namespace
} // namespace station_test
