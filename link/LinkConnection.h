#pragma once

#include "link/StationProtocol.h"

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// One open UDP connection: the bound socket, the receive thread and the keep-alive thread. The
// destructor stops both threads, wakes the blocked receive, joins them and only then closes the
// socket, so no thread of an old connection ever touches the socket of a newer one.
class LinkConnection {
public:
    // Runs on the receive thread for every datagram read (at most 64 bytes).
    using DatagramHandler = std::function<void(const LinkConnection& connection, const std::uint8_t* bytes,
                                               std::size_t n, const sockaddr_in& sender)>;
    // Runs on the keep-alive thread once per period; it sends through the connection it is given.
    using KeepAliveHandler = std::function<void(const LinkConnection& connection)>;

    static constexpr std::chrono::milliseconds kKeepAlivePeriod{200};
    static constexpr int kReceiveBufferBytes = 512000;

    // Creates and binds the socket and starts the receive thread. A port that another program holds
    // is said in one line on stderr and a free port is bound instead. On failure the messages go to
    // the standard streams and the connection stays without a socket (sends fail, nothing is received).
    LinkConnection(int localPort, DatagramHandler onDatagram, KeepAliveHandler onKeepAlive);
    ~LinkConnection();
    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    void startKeepAlive();
    int socket() const { return m_socket; }
    // The local port actually bound (useful when binding port 0), or 0 without a socket.
    int boundPort() const;
    // The port asked for was taken, so another one was bound.
    bool portWasTaken() const { return m_portWasTaken; }
    void send(const Datagram& datagram, const sockaddr_in& destination) const;

private:
    void bindSocket(int localPort);
    static bool bindTo(int descriptor, int port);
    static int portOf(int descriptor);
    void receiveLoop();
    void keepAliveLoop();

    DatagramHandler m_onDatagram;
    KeepAliveHandler m_onKeepAlive;
    int m_socket = -1;
    bool m_portWasTaken = false;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    std::thread m_receiveThread;
    std::thread m_keepAliveThread;
};
