/*
 * Owns a UDP socket and up to two threads: one hands incoming datagrams to m_onDatagram, the other
 * calls m_onKeepAlive periodically. The constructor binds and starts receiving; the keep-alive
 * starts only on request. Both handlers run on those threads and get this connection to answer
 * through. m_stop ends both loops, but they sleep differently, so the destructor wakes one through
 * a condition variable and the other through a pipe.
 */
#include "link/LinkConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <utility>

LinkConnection::LinkConnection(int localPort, DatagramHandler onDatagram, KeepAliveHandler onKeepAlive)
    : m_onDatagram(std::move(onDatagram)), m_onKeepAlive(std::move(onKeepAlive)) {
    bindSocket(localPort);
}

LinkConnection::~LinkConnection() {
    {
        // Without the lock, the flag could be set between the keep-alive thread's check and its
        // wait, and the notification would be lost.
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    if (m_wakeWrite >= 0) {
        const char wake = 1;
        // The receive thread polls without a timeout, so on a quiet link only this byte gets it to
        // look at m_stop.
        while (write(m_wakeWrite, &wake, 1) < 0 && errno == EINTR) {
        }
    }
    if (m_receiveThread.joinable()) {
        m_receiveThread.join();
    }
    if (m_keepAliveThread.joinable()) {
        m_keepAliveThread.join();
    }
    // Closed only after both joins, as the threads use these descriptors until they end. Neither
    // handler may destroy the connection, since a thread cannot join itself.
    for (int descriptor : {m_socket, m_wakeRead, m_wakeWrite}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
}

void LinkConnection::bindSocket(int localPort) {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        std::cout << "failed to create socket" << std::endl;
        std::perror("socket");
        return;
    }
    // No address reuse: on a datagram socket it would let a second game share the port silently and
    // take the station's reports away from the first one.
    if (!bindTo(descriptor, localPort)) {
        // The second bind can overwrite errno, so the first reason is kept for the report. Only a
        // taken port is retried, with port 0, which lets the system pick a free one.
        const int reason = errno;
        if (reason != EADDRINUSE || localPort == 0 || !bindTo(descriptor, 0)) {
            errno = reason;
            std::perror("bind");
            close(descriptor);
            return;
        }
        m_portWasTaken = true;
        std::cerr << "link: port " << localPort << " is taken by another program; listening on port "
                  << portOf(descriptor) << " instead" << std::endl;
    }
    const int bufferBytes = kReceiveBufferBytes;
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) {
        std::perror("pipe");
        close(descriptor);
        return;
    }
    // The members are set only once socket and pipe both exist, so an earlier failure has just its
    // local descriptor to close. The thread starts last because it reads these members at once.
    m_socket = descriptor;
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_receiveThread = std::thread(&LinkConnection::receiveLoop, this);
}

bool LinkConnection::bindTo(int descriptor, int port) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    return bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

int LinkConnection::boundPort() const {
    return m_socket < 0 ? 0 : portOf(m_socket);
}

int LinkConnection::portOf(int descriptor) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // Asks the system for the number, since after binding to port 0 only the system knows it.
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

void LinkConnection::startKeepAlive() {
    // A second call does nothing, as the thread stays joinable until the destructor joins it.
    if (!m_keepAliveThread.joinable()) {
        m_keepAliveThread = std::thread(&LinkConnection::keepAliveLoop, this);
    }
}

void LinkConnection::send(const Datagram& datagram, const sockaddr_in& destination) const {
    if (m_socket < 0 || datagram.empty()) {
        return;
    }
    // No acknowledgement exists: a lost datagram is made up for by the keep-alive.
    sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
           sizeof destination);
}

void LinkConnection::receiveLoop() {
    while (!m_stop) {
        pollfd watched[2] = {{m_socket, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("poll");
            return;
        }
        if (watched[1].revents != 0 || m_stop) {
            return;
        }
        std::uint8_t buffer[StationProtocol::kReceiveLimit];
        sockaddr_in sender{};
        socklen_t senderLength = sizeof sender;
        // poll can report a datagram that the kernel then drops; MSG_DONTWAIT makes recvfrom fail
        // instead of blocking, where the wake pipe would go unnoticed. A datagram longer than the
        // buffer is cut to its size.
        const ssize_t received = recvfrom(m_socket, buffer, sizeof buffer, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (received < 0) {
            if (errno == EBADF) {
                return;
            }
            continue;
        }
        m_onDatagram(*this, buffer, static_cast<std::size_t>(received), sender);
    }
}

void LinkConnection::keepAliveLoop() {
    std::unique_lock<std::mutex> lock(m_stopMutex);
    while (!m_stop) {
        // Returns true once m_stop is set and false after a full period, so the first keep-alive
        // comes one period after the start.
        if (m_stopSignal.wait_for(lock, kKeepAlivePeriod, [this] { return m_stop.load(); })) {
            return;
        }
        // The handler runs unlocked so that the destructor can set m_stop meanwhile; the loop
        // condition sees it right after.
        lock.unlock();
        m_onKeepAlive(*this);
        lock.lock();
    }
}
