/*
 * Owns one IPv4 datagram descriptor. open() first drops what was bound before, and receive() and
 * send() do their work only between a successful open() and the next close(). Peer holds address
 * and port in host byte order, so they are converted on the way in and out.
 */
#include "station/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace station {

namespace {

// Larger than anything a client sends, so an oversized datagram is seen whole and can be named.
constexpr std::size_t kReceiveBuffer = 2048;

sockaddr_in toSockaddr(const Peer& peer) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(peer.address);
    address.sin_port = htons(peer.port);
    return address;
}

} // namespace

UdpSocket::~UdpSocket() {
    close();
}

bool UdpSocket::open(const std::string& address, std::uint16_t port, std::string& error) {
    close();
    in_addr parsed{};
    // Takes dotted numbers only; a host name such as localhost is refused.
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        error = "'" + address + "' is not an IPv4 address";
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = parsed;
    local.sin_port = htons(port);
    socklen_t length = sizeof local;
    // getsockname overwrites local with the address really bound, which is how the port the system
    // picked for port 0 gets into m_port. O_NONBLOCK is added to the flags already set, so that
    // receive() returns at once when nothing waits.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK) != 0) {
        // The text is built before ::close, which may change errno.
        error = "bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Members are set only after every step has succeeded, so a failed open() leaves the socket
    // closed with port 0.
    m_fd = fd;
    m_port = ntohs(local.sin_port);
    return true;
}

void UdpSocket::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    // Forgetting the descriptor lets close() run again, from open() or the destructor, without
    // closing a number the system may have handed out anew.
    m_fd = -1;
    m_port = 0;
}

std::optional<Bytes> UdpSocket::receive(Peer& from, std::string& error) {
    if (m_fd < 0) {
        return std::nullopt;
    }
    Bytes buffer(kReceiveBuffer);
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t received =
        ::recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
    if (received < 0) {
        // An empty queue or an interrupting signal is no error and leaves error untouched, so a
        // caller that wants to tell the cases apart clears it beforehand.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = std::string("recvfrom: ") + std::strerror(errno);
        }
        return std::nullopt;
    }
    // An empty datagram comes back as empty Bytes, which is not the same as nullopt.
    buffer.resize(static_cast<std::size_t>(received));
    from.address = ntohl(sender.sin_addr.s_addr);
    from.port = ntohs(sender.sin_port);
    return buffer;
}

bool UdpSocket::send(const Peer& to, const Bytes& bytes, std::string& error) {
    // On a closed socket the result is false with error left as it was.
    if (m_fd < 0) {
        return false;
    }
    const sockaddr_in address = toSockaddr(to);
    if (::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) < 0) {
        error = "sendto " + to.toString() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace station
