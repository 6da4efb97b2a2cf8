#pragma once

#include "link/StationProtocol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A bare UDP peer on loopback standing in for the command station: it records what the link sends
// and sends whatever the test asks for. Port 0 gives a free port, so tests run in parallel.
class FakeStation {
public:
    explicit FakeStation(const std::string& address = "127.0.0.1", int port = 0) {
        m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, address.c_str(), &local.sin_addr);
        m_bound = bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        socklen_t length = sizeof local;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    ~FakeStation() { close(m_socket); }
    FakeStation(const FakeStation&) = delete;
    FakeStation& operator=(const FakeStation&) = delete;

    bool bound() const { return m_bound; }
    int port() const { return m_port; }

    void sendTo(int port, const Datagram& bytes) const {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<std::uint16_t>(port));
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target),
               sizeof target);
    }

    // The next datagram, or nothing when none arrives within the bound (a guard against a hang only).
    std::optional<Datagram> receive(std::chrono::milliseconds bound = std::chrono::seconds(5)) const {
        pollfd watched{m_socket, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(bound.count())) <= 0) {
            return std::nullopt;
        }
        std::uint8_t buffer[256];
        const ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
        if (received < 0) {
            return std::nullopt;
        }
        return Datagram(buffer, buffer + received);
    }

    // Reads until a datagram equal to expected arrives; false when the stream dries up first.
    bool receiveUntil(const Datagram& expected) const {
        while (const std::optional<Datagram> datagram = receive()) {
            if (*datagram == expected) {
                return true;
            }
        }
        return false;
    }

    void drain() const {
        while (receive(std::chrono::milliseconds(0))) {
        }
    }

private:
    int m_socket = -1;
    bool m_bound = false;
    int m_port = 0;
};
