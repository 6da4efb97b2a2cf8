#pragma once

#include <cstdint>

namespace station {

// What the station remembers of one loco address: the last drive and function commands.
struct LocoState {
    int speedStep = 0; // 0 to 126
    bool forward = true;
    std::uint64_t functions = 0; // bit n = function n on; function 0 is the light

    bool function(int number) const { return (functions >> number) & 1U; }
    bool light() const { return function(0); }
};

} // namespace station
