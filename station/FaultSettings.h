#pragma once

namespace station {

// Faults the station plays, all in simulated time.
struct FaultSettings {
    double dropFraction = 0.0; // share of datagrams lost, each way (0 to 1)
    double delaySeconds = 0.0; // every datagram the station sends leaves this much later
    double silentAfter = -1.0; // start of one silence, in seconds of station time; below 0: never
    double silentFor = 0.0;    // its length
    bool silenceHears = false; // a silence loses only what the station sends: commands still arrive
    bool pack = false;         // detector reports due at the same moment share one datagram
};

} // namespace station
