#pragma once

#include "station/Bytes.h"
#include "station/LocoState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The station side of the wire format: splitting what a client sends into records and building
// every datagram the station sends back.
namespace station::wire {

constexpr std::uint16_t kHeaderRegister = 0x0050;
constexpr std::uint16_t kHeaderBusCommand = 0x0040;
constexpr std::uint16_t kHeaderDetector = 0x00A4;
constexpr std::uint16_t kHeaderHardwareInfo = 0x001A;

// Registration flag asking for unsolicited track-detector reports.
constexpr std::uint32_t kFlagDetectorReports = 0x08000000;

constexpr std::uint8_t kBusLocoInfo = 0xEF;
constexpr std::uint8_t kDetectorTypeOccupancy = 0x01;
constexpr std::uint8_t kDetectorTypeTagPresent = 0x20;
constexpr std::uint8_t kDetectorTypeTagGone = 0x21;

constexpr std::uint32_t kHardwareType = 0x00000201;
constexpr std::uint32_t kFirmwareVersion = 0x00000140;

// Clients read at most this many bytes of a datagram, so packed datagrams never grow past it.
constexpr std::size_t kLargestDatagram = 64;

std::uint16_t readU16(const Bytes& bytes, std::size_t offset);

// The records of one datagram, each cut by its own length field. A length below 4 or one that runs
// past the end of the datagram ends it; `malformed` tells whether that happened.
std::vector<Bytes> splitRecords(const std::uint8_t* data, std::size_t size, bool& malformed);

std::uint8_t checkByte(const std::uint8_t* data, std::size_t size);

// length, header, payload
Bytes frame(std::uint16_t header, const Bytes& payload);
// A bus message wrapped into header 0x0040 with its check byte.
Bytes wrapBusMessage(const Bytes& busMessage);

// Speed byte of the bus: bit 7 forward, 0 = stop, step s = s + 1.
std::uint8_t encodeSpeed(int speedStep, bool forward);

Bytes locoInfo(std::uint16_t address, const LocoState& loco);
Bytes addressReport(std::uint16_t detectorAddress, bool occupied);
Bytes tagReport(std::uint16_t tag, std::uint16_t detectorAddress, bool present);
Bytes hardwareInfo();

} // namespace station::wire
