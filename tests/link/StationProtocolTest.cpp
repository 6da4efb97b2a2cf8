/*
 * Checks the wire format against tables of literal bytes: what the encoders produce, how a
 * detector report is parsed, how a datagram is classified and where packed records are split. The
 * wire table drives one parameterised test that runs encoding, decoding or both depending on which
 * fields a row fills. Decoded rows also pass through DetectorData, so that class and the parser
 * have to agree on the same bytes.
 */
#include "link/StationProtocol.h"
#include "link/DetectorData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>

namespace {

using Report = StationProtocol::DetectorReport;

// One row per datagram of the wire format: either what an operation must send, or what a received
// detector report must be read as.
struct WireCase {
    const char* name;
    Datagram bytes;
    // Empty in rows for received datagrams, which skips the encoding check.
    std::function<Datagram()> encode;
    // Empty in rows for sent datagrams. The report is read by the bytes present, not by the
    // declared length: address 3 comes here with length 0x0B in 8 bytes. Address and tag put the
    // low byte first, so 34 12 gives tag 0x1234 and 03 01 gives address 0x0103, which is no
    // position.
    std::optional<Report> decoded;
};

Report report(RailroadTriggerPosition position, bool occupied, int rawTag) {
    return Report{position, occupied, rawTag};
}

// Speeds above 0 are sent one higher, since the value 1 means emergency stop, with bit 7 set for
// forward: 50 becomes 0x33 and goes out as 0xB3. Speeds are held to 0 to 126, so 300 backward
// gives 0x7F and -5 forward gives 0x80. A function that is switched on adds 0x40 to its number, so
// function 5 is 0x45. The last byte of these commands is the XOR from the fifth byte on: E4, 13,
// 00, 03 and 80 give 74.
const WireCase kWireCases[] = {
    {"start sequence", {0x08, 0x00, 0x50, 0x00, 0x03, 0x00, 0x00, 0x08}, StationProtocol::startSequence, {}},
    {"stop forward",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x80, 0x74},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 0, true); },
     {}},
    {"speed 50 forward",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0xB3, 0x47},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 50, true); },
     {}},
    {"speed 50 backward",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x33, 0xC7},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 50, false); },
     {}},
    {"speed 1 forward skips the emergency-stop value",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x82, 0x76},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 1, true); },
     {}},
    {"stop backward",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x00, 0xF4},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 0, false); },
     {}},
    {"speed 126 forward is the top value",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0xFF, 0x0B},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 126, true); },
     {}},
    {"a speed above 126 never spills into the direction bit",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x7F, 0x8B},
     [] { return StationProtocol::driveCommand(0x00, 0x03, 300, false); },
     {}},
    {"a negative speed stops",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x80, 0x74},
     [] { return StationProtocol::driveCommand(0x00, 0x03, -5, true); },
     {}},
    {"light on",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0xF8, 0x00, 0x03, 0x40, 0x5F},
     [] { return StationProtocol::functionCommand(0x00, 0x03, 0, true); },
     {}},
    {"light off",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0xF8, 0x00, 0x03, 0x00, 0x1F},
     [] { return StationProtocol::functionCommand(0x00, 0x03, 0, false); },
     {}},
    {"function 5 on",
     {0x0A, 0x00, 0x40, 0x00, 0xE4, 0xF8, 0x00, 0x03, 0x45, 0x5A},
     [] { return StationProtocol::functionCommand(0x00, 0x03, 5, true); },
     {}},
    {"detector request", {0x07, 0x00, 0xA4, 0x00, 0xA0, 0x00, 0x00}, StationProtocol::detectorRequest, {}},
    {"address 3 occupied",
     {0x0B, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01},
     {},
     report(RailroadTriggerPositionC, true, 0)},
    {"address 3 free",
     {0x0B, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x00},
     {},
     report(RailroadTriggerPositionC, false, 0)},
    {"address 1 is A",
     {0x08, 0x00, 0xA4, 0x00, 0x01, 0x01, 0x00, 0x01},
     {},
     report(RailroadTriggerPositionA, true, 0)},
    {"address 5 is E",
     {0x08, 0x00, 0xA4, 0x00, 0x01, 0x05, 0x00, 0x01},
     {},
     report(RailroadTriggerPositionE, true, 0)},
    {"address 6 is no position",
     {0x08, 0x00, 0xA4, 0x00, 0x01, 0x06, 0x00, 0x01},
     {},
     report(RailroadTriggerPositionNone, true, 0)},
    {"address 0 is no position",
     {0x08, 0x00, 0xA4, 0x00, 0x01, 0x00, 0x00, 0x01},
     {},
     report(RailroadTriggerPositionNone, true, 0)},
    {"address high byte counts",
     {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x01, 0x01},
     {},
     report(RailroadTriggerPositionNone, true, 0)},
    {"tag arrived",
     {0x08, 0x00, 0xA4, 0x00, 0x20, 0x34, 0x12, 0x00},
     {},
     report(RailroadTriggerPositionNone, true, 0x1234)},
    {"tag left",
     {0x08, 0x00, 0xA4, 0x00, 0x21, 0x34, 0x12, 0x00},
     {},
     report(RailroadTriggerPositionNone, false, 0x1234)},
    {"7-byte tag report is complete",
     {0x07, 0x00, 0xA4, 0x00, 0x20, 0x11, 0x00},
     {},
     report(RailroadTriggerPositionNone, true, 0x11)},
    {"7-byte address report reads as free",
     {0x07, 0x00, 0xA4, 0x00, 0x01, 0x02, 0x00},
     {},
     report(RailroadTriggerPositionB, false, 0)},
    {"6-byte report is empty",
     {0x06, 0x00, 0xA4, 0x00, 0x20, 0x34},
     {},
     report(RailroadTriggerPositionNone, false, 0)},
    {"empty report", {}, {}, report(RailroadTriggerPositionNone, false, 0)},
};

// Lets the test framework print the row's name instead of its raw bytes.
void PrintTo(const WireCase& wire, std::ostream* out) {
    *out << wire.name;
}

class WireFormat : public testing::TestWithParam<WireCase> {};

TEST_P(WireFormat, BytesMatch) {
    const WireCase& wire = GetParam();
    if (wire.encode) {
        EXPECT_EQ(wire.encode(), wire.bytes);
    }
    if (wire.decoded) {
        const Report parsed = StationProtocol::parseDetectorReport(wire.bytes.data(), wire.bytes.size());
        EXPECT_EQ(parsed.position, wire.decoded->position);
        EXPECT_EQ(parsed.occupied, wire.decoded->occupied);
        EXPECT_EQ(parsed.rawTag, wire.decoded->rawTag);
        const DetectorData::Owned data = DetectorData::createFromBytes(wire.bytes.data(), wire.bytes.size());
        EXPECT_EQ(data->GetPosition(), wire.decoded->position);
        EXPECT_EQ(data->IsOccupied(), wire.decoded->occupied);
        EXPECT_EQ(data->GetRawRFIDTAG(), wire.decoded->rawTag);
    }
}

// Test names may hold letters, digits and underscores only, so other characters become
// underscores: "tag left" turns into tag_left. Rows whose names differ just in punctuation would
// clash.
std::string caseName(const testing::TestParamInfo<WireCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(StationProtocol, WireFormat, testing::ValuesIn(kWireCases), caseName);

TEST(StationProtocol, WrappedCommandChecksOnlyTheBusBytes) {
    const std::uint8_t message[] = {0xE4, 0x13, 0x00, 0x03, 0x80};
    const Datagram wrapped = StationProtocol::wrapBusMessage(message, sizeof message);
    // Four header bytes, five message bytes and the check byte make 10. The assertion stops the
    // test before byte 9 is read from a shorter result.
    ASSERT_EQ(wrapped.size(), 10u);
    std::uint8_t check = 0;
    for (std::size_t i = 4; i < 9; ++i) {
        check ^= wrapped[i];
    }
    EXPECT_EQ(wrapped[9], check);
    // Two message bytes give 4 + 2 + 1 = 7 in the length byte, so the length counts the check byte
    // too.
    EXPECT_EQ(StationProtocol::wrapBusMessage(message, 2).front(), 7);
}

struct ClassifyCase {
    Datagram bytes;
    StationProtocol::Kind kind;
};

TEST(StationProtocol, ClassifiesByTheLowHeaderByte) {
    using Kind = StationProtocol::Kind;
    // The header 0x40 needs its fifth byte to decide: 0xEF is loco information, 0xE4 or no such
    // byte is Other. The high header byte is ignored, as 0x77 shows, and three bytes are enough to
    // classify a report, while two are not. The declared length plays no part: the first row
    // claims 14 bytes and has 9.
    const ClassifyCase cases[] = {
        {{0x0E, 0x00, 0x40, 0x00, 0xEF, 0x00, 0x03, 0x04, 0x80}, Kind::LocoInformation},
        {{0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x80, 0x74}, Kind::Other},
        {{0x05, 0x00, 0x40, 0x00}, Kind::Other},
        {{0x08, 0x00, 0xA4, 0x77, 0x01, 0x03, 0x00, 0x01}, Kind::DetectorReport},
        {{0x06, 0x00, 0xA4}, Kind::DetectorReport},
        {{0x04, 0x00, 0x1A, 0x00}, Kind::HardwareInformation},
        {{0x04, 0x00, 0x51, 0x00}, Kind::Other},
        {{0x04, 0x00}, Kind::Other},
        {{}, Kind::Other},
    };
    for (const ClassifyCase& entry : cases) {
        EXPECT_EQ(StationProtocol::classify(entry.bytes.data(), entry.bytes.size()), entry.kind)
            << testing::PrintToString(entry.bytes);
    }
}

struct SplitCase {
    const char* name;
    Datagram bytes;
    std::vector<std::pair<std::size_t, std::size_t>> records;
};

TEST(StationProtocol, SplitsPackedRecords) {
    // A bad length is treated differently by place. In the first record it makes the whole
    // datagram one record; in a later one it ends the splitting and the rest is dropped. In the
    // row with 12 bytes, length 8 leads to offset 8, where length 4 stops exactly at the end.
    const SplitCase cases[] = {
        {"one exact record", {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01}, {{0, 8}}},
        {"length past the end is one record of all bytes",
         {0x0B, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01},
         {{0, 8}}},
        {"length below 4 is one record", {0x02, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01}, {{0, 8}}},
        {"too short to hold a length", {0x08}, {{0, 1}}},
        {"two records",
         {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01, 0x04, 0x00, 0x1A, 0x00},
         {{0, 8}, {8, 4}}},
        {"three records",
         {0x04, 0x00, 0x1A, 0x00, 0x04, 0x00, 0x1A, 0x01, 0x05, 0x00, 0xA4, 0x00, 0x01},
         {{0, 4}, {4, 4}, {8, 5}}},
        {"second record running past the end ends the datagram",
         {0x04, 0x00, 0x1A, 0x00, 0x09, 0x00, 0xA4, 0x00, 0x01},
         {{0, 4}}},
        {"second record with length below 4 ends the datagram",
         {0x04, 0x00, 0x1A, 0x00, 0x03, 0x00, 0xA4, 0x00},
         {{0, 4}}},
        {"a trailing byte is dropped", {0x04, 0x00, 0x1A, 0x00, 0x04}, {{0, 4}}},
    };
    for (const SplitCase& entry : cases) {
        std::vector<std::pair<std::size_t, std::size_t>> records;
        for (const StationProtocol::Record& record :
             StationProtocol::splitRecords(entry.bytes.data(), entry.bytes.size())) {
            records.emplace_back(record.offset, record.length);
        }
        EXPECT_EQ(records, entry.records) << entry.name;
    }
}

} // namespace
