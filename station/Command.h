#pragma once

#include "station/Bytes.h"

#include <cstdint>
#include <string>

namespace station {

// One record a client sent, decoded. Records the station does not understand come back as
// Kind::Ignored with the reason, so the owner can name it in a message.
struct Command {
    enum class Kind {
        Register,
        Drive,
        EmergencyStop,
        Function,
        DetectorRequest,
        HardwareInfoRequest,
        Ignored
    };

    Kind kind = Kind::Ignored;
    std::uint32_t flags = 0;           // Register
    std::uint16_t locoAddress = 0;     // Drive, EmergencyStop, Function
    int speedStep = 0;                 // Drive: 0 to 126
    bool forward = true;               // Drive, EmergencyStop
    int functionNumber = 0;            // Function: 0 to 63
    bool functionOn = false;           // Function
    std::uint16_t detectorAddress = 0; // DetectorRequest: 0 = every detector
    std::string reason;                // Ignored

    static Command decode(const Bytes& record);
};

} // namespace station
