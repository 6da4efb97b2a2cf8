#pragma once

#include "link/RailroadTriggerPosition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using Datagram = std::vector<std::uint8_t>;

// The byte layout of the command station's datagrams: what the game sends and how it reads replies.
// Pure functions, so the wire format is testable without a socket.
class StationProtocol {
public:
    // A received datagram is cut to this many bytes.
    static constexpr std::size_t kReceiveLimit = 64;
    static constexpr std::uint16_t kHeaderStartSequence = 0x50;
    static constexpr std::uint16_t kHeaderBusCommand = 0x40;
    static constexpr std::uint16_t kHeaderDetector = 0xA4;
    static constexpr std::uint16_t kHeaderHardwareInfo = 0x1A;
    static constexpr std::uint8_t kLocoInformation = 0xEF;

    // Registers for unsolicited reports (detector reports among them).
    static Datagram startSequence();
    // Wraps a bus message: length, header 0x40, the bytes, then their exclusive-or.
    static Datagram wrapBusMessage(const std::uint8_t* bytes, std::size_t n);
    // Speeds outside 0..126 are clamped: a larger value would spill into the direction bit.
    static Datagram driveCommand(std::uint8_t addressHigh, std::uint8_t addressLow, int speed, bool forward);
    // The function number is masked to its six bits.
    static Datagram functionCommand(std::uint8_t addressHigh, std::uint8_t addressLow, int function, bool on);
    static Datagram detectorRequest();
    static std::uint8_t speedByte(int speed, bool forward);

    enum class Kind { LocoInformation, DetectorReport, HardwareInformation, Other };
    // Reads only the low header byte (offset 2), as the station's replies are told apart by it.
    static Kind classify(const std::uint8_t* bytes, std::size_t n);

    struct DetectorReport {
        RailroadTriggerPosition position = RailroadTriggerPositionNone;
        bool occupied = false;
        int rawTag = 0;
    };
    static DetectorReport parseDetectorReport(const std::uint8_t* bytes, std::size_t n);

    struct Record {
        std::size_t offset;
        std::size_t length;
    };
    // Splits a datagram into the records a station may pack into it. A datagram whose first length
    // field covers it (or is unusable) is one record of all received bytes; otherwise records follow
    // each other until one's length field is below 4 or runs past the end.
    static std::vector<Record> splitRecords(const std::uint8_t* bytes, std::size_t n);
};
