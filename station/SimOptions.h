#pragma once

#include "station/SimulatedStation.h"

#include <optional>
#include <string>
#include <vector>

namespace station {

// The command line of station-sim.
struct SimOptions {
    static constexpr std::uint16_t kDefaultPort = 21105;

    StationOptions station;
    std::string layout = "0"; // a shipped layout id or a layout file
    bool help = false;
    bool version = false;

    // Parses the arguments after the program name; on failure error says which option is wrong.
    static std::optional<SimOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
    // The file the layout option names.
    std::string layoutPath() const;
};

} // namespace station
