/*
 * Turns one received record into a Command. decode picks the branch by the record's header;
 * locomotive commands go on to decodeBusCommand, which checks length, check byte and bus header
 * before it reads the address and value. Bad input raises no exception: ignored wraps a reason in
 * a Command whose kind keeps its default, Ignored. Nothing is stored between calls.
 */
#include "station/Command.h"

#include "station/WireFormat.h"

#include <cstdio>

namespace station {

namespace {

constexpr std::uint8_t kBusHeaderLocoCommand = 0xE4;
constexpr std::uint8_t kBusDrive128 = 0x13;
constexpr std::uint8_t kBusFunction = 0xF8;

std::string hex(unsigned value) {
    // The mask limits the number to four digits, so "0xFFFF" and its closing zero take 7 of the 8
    // bytes.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFFFU);
    return text;
}

Command ignored(std::string reason) {
    Command command;
    command.reason = std::move(reason);
    return command;
}

Command decodeBusCommand(const Bytes& record) {
    // length, header, bus header E4, command, address high, address low, value, check byte
    if (record.size() != 10) {
        return ignored("bus command of " + std::to_string(record.size()) + " bytes");
    }
    // The check covers the five bytes from the bus header to the value, offsets 4 to 8.
    if (wire::checkByte(record.data() + 4, 5) != record[9]) {
        return ignored("bus command with a wrong check byte");
    }
    if (record[4] != kBusHeaderLocoCommand) {
        return ignored("unknown bus header " + hex(record[4]));
    }
    Command command;
    command.locoAddress = static_cast<std::uint16_t>((record[6] << 8) | record[7]);
    const std::uint8_t value = record[8];
    if (record[5] == kBusDrive128) {
        command.forward = (value & 0x80) != 0;
        const int speed = value & 0x7F;
        // Speed value 1 is the bus's emergency stop: the loco halts at once, without braking.
        command.kind = speed == 1 ? Command::Kind::EmergencyStop : Command::Kind::Drive;
        // Value 1 is taken by the stop, so running steps are shifted down by one: 0xB2 is forward
        // with value 50, step 49, and the highest value 127 gives step 126.
        command.speedStep = speed <= 1 ? 0 : speed - 1;
        return command;
    }
    if (record[5] == kBusFunction) {
        // The top two bits are the switch type, the low six the function: 0x45 splits into type 1
        // and number 5, function 5 on; 0x05 is the same function off.
        const int switchType = value >> 6;
        if (switchType > 1) {
            return ignored("function command with switch type " + std::to_string(switchType));
        }
        command.kind = Command::Kind::Function;
        command.functionNumber = value & 0x3F;
        command.functionOn = switchType == 1;
        return command;
    }
    return ignored("unknown bus command " + hex(record[5]));
}

} // namespace

Command Command::decode(const Bytes& record) {
    const std::uint16_t header = wire::readU16(record, 2);
    switch (header) {
    case wire::kHeaderRegister: {
        if (record.size() != 8) {
            return ignored("registration of " + std::to_string(record.size()) + " bytes");
        }
        Command command;
        command.kind = Kind::Register;
        // The low half comes first: halves 0x0001 and 0x0100 make 0x01000001.
        command.flags = static_cast<std::uint32_t>(wire::readU16(record, 4)) |
                        (static_cast<std::uint32_t>(wire::readU16(record, 6)) << 16);
        return command;
    }
    case wire::kHeaderBusCommand:
        return decodeBusCommand(record);
    case wire::kHeaderDetector: {
        // Seven bytes are the least that hold the address at offsets 5 and 6; byte 4 is not looked
        // at, and longer records pass.
        if (record.size() < 7) {
            return ignored("detector request of " + std::to_string(record.size()) + " bytes");
        }
        Command command;
        command.kind = Kind::DetectorRequest;
        command.detectorAddress = wire::readU16(record, 5);
        return command;
    }
    case wire::kHeaderHardwareInfo: {
        Command command;
        command.kind = Kind::HardwareInfoRequest;
        return command;
    }
    default:
        return ignored("unknown header " + hex(header));
    }
}

} // namespace station
