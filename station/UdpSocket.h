#pragma once

#include "station/Bytes.h"
#include "station/Peer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace station {

// A non-blocking IPv4 UDP socket; closed when destroyed.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to address:port (port 0 = any free port); on failure error names the address.
    bool open(const std::string& address, std::uint16_t port, std::string& error);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // The bound port, 0 while closed.
    std::uint16_t port() const { return m_port; }

    // One waiting datagram, or nothing when none waits (or on a receive error, which is put into error).
    std::optional<Bytes> receive(Peer& from, std::string& error);
    bool send(const Peer& to, const Bytes& bytes, std::string& error);

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace station
