#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace station_test {

using Bytes = std::vector<std::uint8_t>;

// "0A 00 40" -> bytes
Bytes hex(const std::string& text);
std::string toHex(const Bytes& bytes);

// A plain loopback UDP client on a free port, standing in for the game's side of the wire.
class UdpClient {
public:
    UdpClient();
    ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    std::uint16_t port() const { return m_port; }
    void sendTo(std::uint16_t port, const Bytes& bytes) const;
    // Every datagram waiting now, without blocking.
    std::vector<Bytes> takeWaiting() const;
    // Waits up to timeoutMs for one datagram; empty when none came.
    Bytes waitForOne(int timeoutMs) const;

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace station_test
