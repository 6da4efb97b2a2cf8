#pragma once

#include "station/SimulatedStation.h"

#include <array>
#include <optional>
#include <ostream>

namespace station {

// Prints what station-sim's operator wants to follow: the client, the commanded loco state and the
// detectors whenever they change, the loco's position once a second while it moves, and the moment it
// comes to a stand, and when a silence begins and ends.
class StatusPrinter {
public:
    static constexpr double kPositionPeriod = 1.0;

    void print(const SimulatedStation& station, std::ostream& out);

private:
    bool m_first = true;
    std::optional<Peer> m_client;
    LocoState m_loco;
    std::array<bool, Layout::kDetectors> m_detectors{};
    double m_lastPositionTime = 0.0;
    bool m_moving = false;
    bool m_silent = false;
};

} // namespace station
