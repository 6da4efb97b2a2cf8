/*
 * Builds the datagrams sent to the command station and reads the ones it returns, keeping no state
 * between calls. Loco commands fill a small array, which wrapBusMessage frames with length, header
 * and check byte; the start sequence and the detector request are written out directly. For
 * incoming data, splitRecords gives offsets and lengths into the caller's buffer, classify names
 * the kind of one record, and parseDetectorReport decodes a detector record. Length and header
 * fields travel low byte first.
 */
#include "link/StationProtocol.h"

#include <algorithm>

namespace {

constexpr std::size_t kFrameHeaderSize = 4;
constexpr std::uint8_t kBusHeaderLoco = 0xE4;
constexpr std::uint8_t kBusDrive = 0x13;
constexpr std::uint8_t kBusFunction = 0xF8;
constexpr std::uint8_t kTagArrived = 0x20;
constexpr std::uint8_t kTagLeft = 0x21;
constexpr std::uint8_t kDetectorRequestType = 0xA0;
constexpr int kTopSpeedStep = 126;

// Reads two bytes without a length check, so the caller must have made sure both are there.
std::uint16_t readLittleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void appendLittleEndian16(Datagram& datagram, std::uint16_t value) {
    datagram.push_back(static_cast<std::uint8_t>(value & 0xFF));
    datagram.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

Datagram StationProtocol::startSequence() {
    // The flag word 0x08000003 selects the reports the station sends on its own afterwards.
    Datagram datagram;
    appendLittleEndian16(datagram, 8);
    appendLittleEndian16(datagram, kHeaderStartSequence);
    for (std::uint8_t byte : {0x03, 0x00, 0x00, 0x08}) {
        datagram.push_back(byte);
    }
    return datagram;
}

Datagram StationProtocol::wrapBusMessage(const std::uint8_t* bytes, std::size_t n) {
    Datagram datagram;
    // The length counts the whole datagram: a five-byte drive message gives 5 + 4 + 1 = 10, the
    // last 1 being the check byte.
    appendLittleEndian16(datagram, static_cast<std::uint16_t>(n + kFrameHeaderSize + 1));
    appendLittleEndian16(datagram, kHeaderBusCommand);
    // The check covers the bus bytes alone, not the length and header in front of them.
    std::uint8_t check = 0;
    for (std::size_t i = 0; i < n; ++i) {
        datagram.push_back(bytes[i]);
        check ^= bytes[i];
    }
    datagram.push_back(check);
    return datagram;
}

std::uint8_t StationProtocol::speedByte(int speed, bool forward) {
    // Step 1 is the station's emergency stop, so steps 1..126 travel as 2..127.
    const int step = std::clamp(speed, 0, kTopSpeedStep);
    // Forward at speed 50 becomes 51 (0x33) and, with the direction bit, 0xB3; speed 0 stays 0, so
    // a halt never turns into step 1.
    const int value = step == 0 ? 0 : step + 1;
    return static_cast<std::uint8_t>((forward ? 0x80 : 0x00) | value);
}

Datagram StationProtocol::driveCommand(std::uint8_t addressHigh, std::uint8_t addressLow, int speed,
                                       bool forward) {
    const std::uint8_t message[] = {kBusHeaderLoco, kBusDrive, addressHigh, addressLow,
                                    speedByte(speed, forward)};
    return wrapBusMessage(message, sizeof message);
}

Datagram StationProtocol::functionCommand(std::uint8_t addressHigh, std::uint8_t addressLow, int function,
                                          bool on) {
    // Bit 6 carries the switch state above the six number bits: function 5 is 0x45 when on and
    // 0x05 when off.
    const auto functionByte = static_cast<std::uint8_t>((function & 0x3F) | (on ? 0x40 : 0x00));
    const std::uint8_t message[] = {kBusHeaderLoco, kBusFunction, addressHigh, addressLow, functionByte};
    return wrapBusMessage(message, sizeof message);
}

Datagram StationProtocol::detectorRequest() {
    Datagram datagram;
    // Seven bytes: four of length and header, the type byte and a two-byte zero.
    appendLittleEndian16(datagram, 7);
    appendLittleEndian16(datagram, kHeaderDetector);
    datagram.push_back(kDetectorRequestType);
    appendLittleEndian16(datagram, 0);
    return datagram;
}

StationProtocol::Kind StationProtocol::classify(const std::uint8_t* bytes, std::size_t n) {
    if (n < 3) {
        return Kind::Other;
    }
    switch (bytes[2]) {
    case kHeaderBusCommand:
        // Different replies share the bus header, so the first byte after it decides; the length
        // test comes first because that byte may be absent.
        return n > 4 && bytes[4] == kLocoInformation ? Kind::LocoInformation : Kind::Other;
    case kHeaderDetector:
        return Kind::DetectorReport;
    case kHeaderHardwareInfo:
        return Kind::HardwareInformation;
    default:
        return Kind::Other;
    }
}

StationProtocol::DetectorReport StationProtocol::parseDetectorReport(const std::uint8_t* bytes,
                                                                     std::size_t n) {
    DetectorReport report;
    // Bytes 5 and 6 are read below, so anything shorter than seven bytes yields the default
    // report: no position, free, tag 0.
    if (n <= 6) {
        return report;
    }
    // A tag report leaves the position at none and identifies itself by rawTag alone: bytes 0x34
    // 0x12 at offset 5 read as 0x1234.
    if (bytes[4] == kTagArrived || bytes[4] == kTagLeft) {
        report.rawTag = readLittleEndian16(bytes + 5);
        report.occupied = bytes[4] == kTagArrived;
        return report;
    }
    // A 7-byte address report names its detector but carries no state byte: it reads as free.
    report.occupied = n > 7 && bytes[7] != 0;
    const int address = readLittleEndian16(bytes + 5);
    // Address 3 becomes position C (2). An address outside 1 to 5 keeps none as its position, yet
    // occupied is still filled in.
    if (address >= 1 && address <= 5) {
        report.position = static_cast<RailroadTriggerPosition>(address - 1);
    }
    return report;
}

std::vector<StationProtocol::Record> StationProtocol::splitRecords(const std::uint8_t* bytes, std::size_t n) {
    if (n < 2) {
        return {{0, n}};
    }
    const std::size_t first = readLittleEndian16(bytes);
    if (first < kFrameHeaderSize || first >= n) {
        return {{0, n}};
    }
    std::vector<Record> records;
    std::size_t offset = 0;
    while (offset + 2 <= n) {
        const std::size_t length = readLittleEndian16(bytes + offset);
        // The minimum length makes the offset advance on each pass, and comparing with n - offset
        // cannot wrap because offset never exceeds n. In 16 bytes with lengths 8 and 9, the second
        // record is dropped since only 8 bytes remain.
        if (length < kFrameHeaderSize || length > n - offset) {
            break;
        }
        records.push_back({offset, length});
        offset += length;
    }
    return records;
}
