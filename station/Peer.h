#pragma once

#include <cstdint>
#include <string>

namespace station {

// An IPv4 address and UDP port, both in host byte order.
struct Peer {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    std::string toString() const;
    bool operator==(const Peer& other) const { return address == other.address && port == other.port; }
    bool operator!=(const Peer& other) const { return !(*this == other); }
};

} // namespace station
