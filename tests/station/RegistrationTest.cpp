/*
 * Checks who receives detector reports and when they are sent, over real UDP sockets. A start
 * sequence registers its sender and brings one report per detector; after that the station sends
 * each change at once and repeats the last report as a heartbeat. One client is served at a time,
 * and a new one replaces the old. Datagrams are handled while the station steps or is drained, so
 * a test must do one of these before it looks for an effect.
 */
#include "StationFixture.h"

namespace station_test {

namespace {

// The sixth byte is the detector's address, 1 for A, and the last byte tells free from occupied.
const Bytes kFreeA = hex("08 00 A4 00 01 01 00 00");
const Bytes kFreeB = hex("08 00 A4 00 01 02 00 00");
const Bytes kFreeC = hex("08 00 A4 00 01 03 00 00");
const Bytes kOccupiedB = hex("08 00 A4 00 01 02 00 01");

class RegistrationTest : public StationFixture {
protected:
    void SetUp() override { start(shipped(0)); }
};

TEST_F(RegistrationTest, StartSequenceRegistersTheSenderAndReportsEveryDetector) {
    EXPECT_FALSE(station->registeredClient());
    EXPECT_EQ(registerClient(), (std::vector<Bytes>{kFreeA, kFreeB, kFreeC}));
    ASSERT_TRUE(station->registeredClient());
    EXPECT_EQ(station->registeredClient()->toString(), "127.0.0.1:" + std::to_string(client.port()));
    EXPECT_EQ(station->clientFlags(), 0x08000003U);
}

TEST_F(RegistrationTest, ReplyPortSendsToThatPortWhateverTheSourcePort) {
    UdpClient listener;
    station::StationOptions options;
    options.replyPort = listener.port();
    start(shipped(0), options);
    send(kStartSequence);
    // A step of no length handles the waiting datagram without moving the clock, so no heartbeat
    // can mix with the replies.
    station->step(0.0);
    ASSERT_TRUE(station->registeredClient());
    EXPECT_EQ(station->registeredClient()->port, listener.port());
    EXPECT_EQ(listener.waitForOne(2000), kFreeA);
    EXPECT_TRUE(client.takeWaiting().empty());
}

TEST_F(RegistrationTest, RepeatedStartSequenceFromTheSameClientSendsNothingNew) {
    registerClient();
    EXPECT_TRUE(registerClient().empty());
    EXPECT_TRUE(station->registeredClient());
}

TEST_F(RegistrationTest, StartSequenceWithoutDetectorFlagRegistersNobody) {
    // The flags sent here are 3, while the registered client above ends up with 0x08000003.
    // Without the high flag there is neither a reply nor, in the following half second, a
    // heartbeat.
    EXPECT_TRUE(exchange({hex("08 00 50 00 03 00 00 00")}).empty());
    EXPECT_FALSE(station->registeredClient());
    EXPECT_TRUE(advance(0.5).empty());
}

TEST_F(RegistrationTest, ClientDroppingTheDetectorFlagGetsNoMoreReports) {
    registerClient();
    exchange({hex("08 00 50 00 01 00 00 00")});
    EXPECT_FALSE(station->registeredClient());
    station->forceDetector(1, station::DetectorForce::Occupied);
    // Half a second spans more than three heartbeat periods, so both a report of the change and a
    // repeat would show up.
    EXPECT_TRUE(advance(0.5).empty());
}

TEST_F(RegistrationTest, NewClientTakesOverTheReports) {
    registerClient();
    UdpClient second;
    second.sendTo(station->port(), kStartSequence);
    drain();
    EXPECT_EQ(toHex(second.waitForOne(5000)), toHex(kFreeA));
    // The reports for B and C are cleared away, so that the next datagram read is the one for the
    // forced change.
    second.takeWaiting();
    station->forceDetector(1, station::DetectorForce::Occupied);
    EXPECT_TRUE(advance(0.5).empty());
    EXPECT_EQ(toHex(second.waitForOne(5000)), toHex(kOccupiedB));
}

TEST_F(RegistrationTest, NoHeartbeatWithoutAClient) {
    EXPECT_TRUE(advance(1.0).empty());
}

// Frame lengths of the owner's clock must not change when the heartbeat leaves.
class HeartbeatTest : public StationFixture, public ::testing::WithParamInterface<double> {};

// The last report of the registration is the one for C, so that is what gets repeated. In 0.9 s
// there is room for six repeats, the sixth right at the end.
TEST_P(HeartbeatTest, RepeatsTheLastReportByteForByteEvery150Ms) {
    start(shipped(0));
    registerClient();
    const std::vector<Arrival> arrivals = advance(0.9, GetParam());
    ASSERT_EQ(arrivals.size(), 6U);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_NEAR(arrivals[i].time, 0.15 * static_cast<double>(i + 1), 1e-9);
        EXPECT_EQ(toHex(arrivals[i].bytes), toHex(kFreeC));
    }
}

// A change restarts the heartbeat's period. Forced at 0.1 s, it moves the next repeat from 0.15 to
// 0.25 s, and the one after to 0.40 s.
TEST_P(HeartbeatTest, ChangeIsReportedAtOnceAndThenRepeated) {
    start(shipped(0));
    registerClient();
    advance(0.1, GetParam());
    station->forceDetector(1, station::DetectorForce::Occupied);
    EXPECT_EQ(drain(), std::vector<Bytes>{kOccupiedB});
    const std::vector<Arrival> arrivals = advance(0.3, GetParam());
    ASSERT_EQ(arrivals.size(), 2U);
    EXPECT_NEAR(arrivals[0].time, 0.25, 1e-9);
    EXPECT_NEAR(arrivals[1].time, 0.40, 1e-9);
    EXPECT_EQ(arrivals[0].bytes, kOccupiedB);
    EXPECT_EQ(arrivals[1].bytes, kOccupiedB);
}

// The heartbeat's 0.15 s is a whole number of each of these frames: 30, 15, 6 and 3. A repeat is
// thus due exactly at the end of a frame.
INSTANTIATE_TEST_SUITE_P(FrameLengths, HeartbeatTest, ::testing::Values(0.005, 0.01, 0.025, 0.05));

} // namespace
} // namespace station_test
