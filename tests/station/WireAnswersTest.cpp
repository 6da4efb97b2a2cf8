/*
 * Plays datagrams to the simulated station and compares its replies byte for byte. A table drives
 * the first test, which gives each row a fresh station and also checks the state of loco 3 and the
 * logged messages. The other tests cover a second client that never registered and a long run of
 * random bytes. All of them lean on the fixture's exchange(), which returns only when the station
 * has handled everything sent before.
 */
#include "StationFixture.h"

#include <random>

namespace station_test {

namespace {

// One row of the table. All datagrams of a row are sent before the station is stepped, and the
// loco state is compared only once, after the last answer.
struct AnswerCase {
    const char* name;
    std::vector<const char*> sent;    // datagrams, in order
    std::vector<const char*> answers; // what comes back, in order
    int speedStep;                    // loco 3 afterwards
    bool forward;
    bool light;
    bool complaint = false; // a message naming the sender is expected
};

// A record starts with its own length, low byte first, so 0A 00 is ten bytes. In the drive byte
// the top bit is forward and the rest is the speed: B3 is 80 plus 33, or 51, which is step 50. The
// answer repeats it, and its check byte combines EF, 00, 03, 04, B3 and the zeros to 5B. A
// function byte holds the switch type in its top two bits and the number below: 43 turns function
// 3 on, 03 would turn it off. A request for an absent detector gets neither answer nor complaint,
// unlike a malformed record.
const AnswerCase kAnswerCases[] = {
    {"stop forward",
     {"0A 00 40 00 E4 13 00 03 80 74"},
     {"0E 00 40 00 EF 00 03 04 80 00 00 00 00 68"},
     0,
     true,
     false},
    {"speed 50 forward",
     {"0A 00 40 00 E4 13 00 03 B3 47"},
     {"0E 00 40 00 EF 00 03 04 B3 00 00 00 00 5B"},
     50,
     true,
     false},
    {"speed 50 backward",
     {"0A 00 40 00 E4 13 00 03 33 C7"},
     {"0E 00 40 00 EF 00 03 04 33 00 00 00 00 DB"},
     50,
     false,
     false},
    {"speed 1 is sent as 0x82",
     {"0A 00 40 00 E4 13 00 03 82 76"},
     {"0E 00 40 00 EF 00 03 04 82 00 00 00 00 6A"},
     1,
     true,
     false},
    {"stop backward",
     {"0A 00 40 00 E4 13 00 03 00 F4"},
     {"0E 00 40 00 EF 00 03 04 00 00 00 00 00 E8"},
     0,
     false,
     false},
    {"emergency stop value 1",
     {"0A 00 40 00 E4 13 00 03 B3 47", "0A 00 40 00 E4 13 00 03 81 75"},
     {"0E 00 40 00 EF 00 03 04 B3 00 00 00 00 5B", "0E 00 40 00 EF 00 03 04 80 00 00 00 00 68"},
     0,
     true,
     false},
    {"light on",
     {"0A 00 40 00 E4 F8 00 03 40 5F"},
     {"0E 00 40 00 EF 00 03 04 80 10 00 00 00 78"},
     0,
     true,
     true},
    {"light on then off",
     {"0A 00 40 00 E4 F8 00 03 40 5F", "0A 00 40 00 E4 F8 00 03 00 1F"},
     {"0E 00 40 00 EF 00 03 04 80 10 00 00 00 78", "0E 00 40 00 EF 00 03 04 80 00 00 00 00 68"},
     0,
     true,
     false},
    {"light stays on while driving",
     {"0A 00 40 00 E4 F8 00 03 40 5F", "0A 00 40 00 E4 13 00 03 B3 47"},
     {"0E 00 40 00 EF 00 03 04 80 10 00 00 00 78", "0E 00 40 00 EF 00 03 04 B3 10 00 00 00 4B"},
     50,
     true,
     true},
    {"function 3 on",
     {"0A 00 40 00 E4 F8 00 03 43 5C"},
     {"0E 00 40 00 EF 00 03 04 80 04 00 00 00 6C"},
     0,
     true,
     false},
    {"function 12 on",
     {"0A 00 40 00 E4 F8 00 03 4C 53"},
     {"0E 00 40 00 EF 00 03 04 80 00 80 00 00 E8"},
     0,
     true,
     false},
    {"another loco is remembered, loco 3 stays",
     {"0A 00 40 00 E4 13 00 05 B3 41"},
     {"0E 00 40 00 EF 00 05 04 B3 00 00 00 00 5D"},
     0,
     true,
     false},
    {"detector request",
     {"07 00 A4 00 A0 00 00"},
     {"08 00 A4 00 01 01 00 00", "08 00 A4 00 01 02 00 00", "08 00 A4 00 01 03 00 00"},
     0,
     true,
     false},
    {"detector request for address 2", {"07 00 A4 00 A0 02 00"}, {"08 00 A4 00 01 02 00 00"}, 0, true, false},
    {"detector request for a detector the layout lacks", {"07 00 A4 00 A0 04 00"}, {}, 0, true, false},
    {"hardware information", {"04 00 1A 00"}, {"0C 00 1A 00 01 02 00 00 40 01 00 00"}, 0, true, false},
    {"two records in one datagram",
     {"0A 00 40 00 E4 F8 00 03 40 5F 0A 00 40 00 E4 13 00 03 B3 47"},
     {"0E 00 40 00 EF 00 03 04 80 10 00 00 00 78", "0E 00 40 00 EF 00 03 04 B3 10 00 00 00 4B"},
     50,
     true,
     true},
    {"wrong check byte", {"0A 00 40 00 E4 13 00 03 B3 00"}, {}, 0, true, false, true},
    {"cut-off drive command", {"0A 00 40 00 E4 13 00 03"}, {}, 0, true, false, true},
    {"length field below 4", {"02 00 40 00 E4 13 00 03 B3 47"}, {}, 0, true, false, true},
    {"unknown header", {"04 00 10 00"}, {}, 0, true, false, true},
    {"unknown bus command", {"0A 00 40 00 E3 F0 00 03 00 10"}, {}, 0, true, false, true},
    {"function switch type 2", {"0A 00 40 00 E4 F8 00 03 80 9F"}, {}, 0, true, false, true},
    {"short detector request", {"05 00 A4 00 A0"}, {}, 0, true, false, true},
    {"record after a bad length field is not read",
     {"0A 00 40 00 E4 F8 00 03 40 5F 30 00 40 00 E4 13 00 03 B3 47"},
     {"0E 00 40 00 EF 00 03 04 80 10 00 00 00 78"},
     0,
     true,
     true,
     true},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WireAnswersTest : public StationFixture {};

TEST_F(WireAnswersTest, AnswersEveryDatagramAsTheByteTablesSay) {
    for (const AnswerCase& answerCase : kAnswerCases) {
        SCOPED_TRACE(answerCase.name);
        // A new station for every row, so speed, light and messages from one row cannot leak into
        // the next. The client stays the same and keeps its port.
        start(shipped(0));
        // Takes the first reports off the socket, which would otherwise be mixed into the answers
        // compared below.
        registerClient();
        std::vector<Bytes> sent;
        for (const char* datagram : answerCase.sent) {
            sent.push_back(hex(datagram));
        }
        std::vector<std::string> answers;
        for (const Bytes& answer : exchange(sent)) {
            answers.push_back(toHex(answer));
        }
        std::vector<std::string> expected;
        for (const char* answer : answerCase.answers) {
            // Converted to bytes and back so that both sides are spelled alike, and a mismatch
            // prints as readable hex.
            expected.push_back(toHex(hex(answer)));
        }
        EXPECT_EQ(answers, expected);
        EXPECT_EQ(station->speedStep(), answerCase.speedStep);
        EXPECT_EQ(station->forward(), answerCase.forward);
        EXPECT_EQ(station->light(), answerCase.light);
        // Whatever the station did not understand is named, with the sender.
        ASSERT_EQ(messages.size(), answerCase.complaint ? 1U : 0U);
        // The assertion above ends the test on a wrong count, so there is exactly one message when
        // front() is used.
        if (answerCase.complaint) {
            EXPECT_NE(messages.front().find("127.0.0.1:" + std::to_string(client.port())), std::string::npos)
                << messages.front();
        }
    }
}

TEST_F(WireAnswersTest, AnswersAStrangerButSendsReportsOnlyToTheRegisteredClient) {
    start(shipped(0));
    registerClient();
    UdpClient stranger;
    // This request waits in the station's socket until the station is stepped, so the order of
    // this line and the next does not let the answer out early.
    stranger.sendTo(station->port(), hex("07 00 A4 00 A0 01 00"));
    // The detector is chosen by an index from zero: index 1 is the one reported with address 2
    // below.
    station->forceDetector(1, station::DetectorForce::Occupied);
    // The stranger's answer is sent by the station's first step, which the exchange makes.
    EXPECT_EQ(drain(), std::vector<Bytes>{hex("08 00 A4 00 01 02 00 01")});
    EXPECT_EQ(toHex(stranger.waitForOne(5000)), "08 00 A4 00 01 01 00 00");
    // The report has already gone out by now, so an empty socket shows that it was not sent here
    // as well.
    EXPECT_TRUE(stranger.takeWaiting().empty());
}

TEST_F(WireAnswersTest, KeepsWorkingThroughRandomBytes) {
    start(shipped(2));
    registerClient();
    // A fixed seed makes each run send the same bytes, so a failure can be repeated.
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        // At most 79 bytes, which lets the size fit into the single length byte written below.
        Bytes datagram(random() % 80);
        for (std::uint8_t& byte : datagram) {
            byte = static_cast<std::uint8_t>(random());
        }
        // Mostly well-framed records of the known headers, so the decoders are reached.
        if (datagram.size() >= 4 && i % 2 == 0) {
            // The headers the table above uses: registration, bus commands, detector requests and
            // hardware information. With the length also right, such a record gets past the
            // framing checks, while the odd rounds stay fully random.
            static const std::uint8_t kHeaders[] = {0x50, 0x40, 0xA4, 0x1A};
            datagram[0] = static_cast<std::uint8_t>(datagram.size());
            datagram[1] = 0;
            datagram[2] = kHeaders[random() % 4];
            datagram[3] = 0;
        }
        send(datagram);
        // Handled in batches of 100, so that unread datagrams do not pile up in the sockets until
        // the system drops some, the barrier command among them.
        if (i % 100 == 99) {
            drain();
        }
    }
    drain();
    // Registers again, so the last check does not depend on what the random records did to the
    // registration.
    exchange({kStartSequence});
    // Only the last datagram is compared, which leaves room for reports before it. The zeros after
    // B3 also show that no random record left a function of loco 3 switched on.
    EXPECT_EQ(exchange({hex("0A 00 40 00 E4 13 00 03 B3 47")}).back(),
              hex("0E 00 40 00 EF 00 03 04 B3 00 00 00 00 5B"));
}

} // namespace
} // namespace station_test
