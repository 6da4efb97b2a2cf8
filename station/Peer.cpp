/*
 * Writes a peer as four decimal address bytes, highest first, then a colon and the port.
 */
#include "station/Peer.h"

namespace station {

std::string Peer::toString() const {
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) + ":" +
           std::to_string(port);
}

} // namespace station
