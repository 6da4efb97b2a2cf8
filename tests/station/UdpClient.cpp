/*
 * Gives the tests a loopback UDP socket and the conversion between bytes and readable hex text.
 * The constructor binds the socket and learns its port, sendTo() addresses a port on the same
 * machine, and incoming datagrams are read either all at once or one at a time with a time limit.
 * The socket never blocks, and both ways of reading rely on that.
 */
#include "UdpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace station_test {

Bytes hex(const std::string& text) {
    Bytes bytes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // A word that does not begin with a hex number makes stoul throw, so a typing mistake in a
        // test's bytes does not pass unnoticed.
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

std::string toHex(const Bytes& bytes) {
    std::string text;
    // Room for a space, two digits and the closing zero.
    char byte[4];
    for (std::uint8_t value : bytes) {
        std::snprintf(byte, sizeof byte, text.empty() ? "%02X" : " %02X", value);
        text += byte;
    }
    return text;
}

UdpClient::UdpClient() {
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    // The port in the address is still zero, which asks the system for a free one; getsockname()
    // then fills in the port it chose.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ADD_FAILURE() << "the test client cannot bind a loopback port";
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK);
    m_port = ntohs(local.sin_port);
}

UdpClient::~UdpClient() {
    ::close(m_fd);
}

void UdpClient::sendTo(std::uint16_t port, const Bytes& bytes) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

std::vector<Bytes> UdpClient::takeWaiting() const {
    std::vector<Bytes> datagrams;
    Bytes buffer(2048);
    ssize_t received = 0;
    // Ends when recv() returns -1 because nothing is waiting; on a blocking socket this loop would
    // hang. Zero is a valid result, a datagram without content, and does not end it.
    while ((received = ::recv(m_fd, buffer.data(), buffer.size(), 0)) >= 0) {
        datagrams.emplace_back(buffer.begin(), buffer.begin() + received);
    }
    return datagrams;
}

Bytes UdpClient::waitForOne(int timeoutMs) const {
    pollfd waiting{m_fd, POLLIN, 0};
    // Zero is a timeout and a negative result an error; both are reported as nothing received.
    if (::poll(&waiting, 1, timeoutMs) <= 0) {
        return {};
    }
    Bytes buffer(2048);
    const ssize_t received = ::recv(m_fd, buffer.data(), buffer.size(), 0);
    return received < 0 ? Bytes{} : Bytes(buffer.begin(), buffer.begin() + received);
}

} // namespace station_test
