/*
 * Cuts received datagrams into records and builds the ones to send. A record is a 16-bit length
 * that counts itself, a 16-bit header and the payload, with both numbers low byte first. Report
 * builders fill a payload and hand it to frame(); bus messages pass through wrapBusMessage(),
 * which appends the check byte before framing. Nothing here keeps state between calls.
 */
#include "station/WireFormat.h"

namespace station::wire {

namespace {

void appendU16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, each half low byte first: 0x00000140 goes out as 40 01 00 00.
void appendU32(Bytes& bytes, std::uint32_t value) {
    appendU16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Eight functions as one byte, the lowest number in bit 0.
std::uint8_t functionGroup(const LocoState& loco, int first) {
    return static_cast<std::uint8_t>((loco.functions >> first) & 0xFF);
}

} // namespace

// The caller makes sure that offset + 1 still lies inside bytes.
std::uint16_t readU16(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Records cut before a bad one are still returned. In 12 bytes with lengths 4 and 9, the first
// record is kept; the second claims 9 of the 8 bytes left, so malformed is set.
std::vector<Bytes> splitRecords(const std::uint8_t* data, std::size_t size, bool& malformed) {
    std::vector<Bytes> records;
    malformed = false;
    std::size_t offset = 0;
    while (offset < size) {
        if (size - offset < 4) {
            malformed = true;
            break;
        }
        const std::size_t length = data[offset] | (data[offset + 1] << 8);
        // A length of 0 would otherwise leave offset where it is and the loop would never end.
        if (length < 4 || length > size - offset) {
            malformed = true;
            break;
        }
        records.emplace_back(data + offset, data + offset + length);
        offset += length;
    }
    return records;
}

// XOR of all bytes, 0 for none. Run over a message together with its own check byte it gives 0.
std::uint8_t checkByte(const std::uint8_t* data, std::size_t size) {
    std::uint8_t check = 0;
    for (std::size_t i = 0; i < size; ++i) {
        check ^= data[i];
    }
    return check;
}

Bytes frame(std::uint16_t header, const Bytes& payload) {
    Bytes bytes;
    // The 4 covers the length and header fields: the 5-byte payload of a tag report gives a length
    // of 9.
    appendU16(bytes, static_cast<std::uint16_t>(payload.size() + 4));
    appendU16(bytes, header);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

Bytes wrapBusMessage(const Bytes& busMessage) {
    Bytes payload = busMessage;
    payload.push_back(checkByte(busMessage.data(), busMessage.size()));
    return frame(kHeaderBusCommand, payload);
}

std::uint8_t encodeSpeed(int speedStep, bool forward) {
    // Moving steps up by one skips the value 1: step 1 becomes 2 and step 126 becomes 127, the
    // largest that fits beside the direction bit. The step must not exceed 126, since 127 would
    // become 128 and be masked to 0, a stop.
    const std::uint8_t value = speedStep <= 0 ? 0 : static_cast<std::uint8_t>(speedStep + 1);
    return static_cast<std::uint8_t>((forward ? 0x80 : 0x00) | (value & 0x7F));
}

// The loco address goes high byte first, unlike the addresses in detector reports. Nine message
// bytes, the check byte and the 4 bytes of the frame make a datagram record of 14 bytes.
Bytes locoInfo(std::uint16_t address, const LocoState& loco) {
    // Light in bit 4 of the first function byte, functions 1 to 4 in bits 0 to 3, then 5-12, 13-20, 21-28.
    const std::uint8_t lightAndLow =
        static_cast<std::uint8_t>((loco.light() ? 0x10 : 0x00) | ((loco.functions >> 1) & 0x0F));
    const std::uint8_t speedSteps128 = 0x04;
    return wrapBusMessage({kBusLocoInfo, static_cast<std::uint8_t>(address >> 8),
                           static_cast<std::uint8_t>(address & 0xFF), speedSteps128,
                           encodeSpeed(loco.speedStep, loco.forward), lightAndLow, functionGroup(loco, 5),
                           functionGroup(loco, 13), functionGroup(loco, 21)});
}

Bytes addressReport(std::uint16_t detectorAddress, bool occupied) {
    Bytes payload{kDetectorTypeOccupancy};
    appendU16(payload, detectorAddress);
    payload.push_back(occupied ? 0x01 : 0x00);
    return frame(kHeaderDetector, payload);
}

Bytes tagReport(std::uint16_t tag, std::uint16_t detectorAddress, bool present) {
    Bytes payload{present ? kDetectorTypeTagPresent : kDetectorTypeTagGone};
    appendU16(payload, tag);
    appendU16(payload, detectorAddress);
    return frame(kHeaderDetector, payload);
}

Bytes hardwareInfo() {
    Bytes payload;
    appendU32(payload, kHardwareType);
    appendU32(payload, kFirmwareVersion);
    return frame(kHeaderHardwareInfo, payload);
}

} // namespace station::wire
