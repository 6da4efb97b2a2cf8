/*
 * Tries a TCP connection on a worker thread and hands the result to the main thread through
 * MainThreadQueue. Each question raises m_waitingAnswers, and the worker posts one notification
 * per count when its probe ends. m_mutex guards the probe, the thread handle, the flag and the
 * count, but is not held while the probe runs.
 */
#include "engine/platform/Reachability.h"

#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

// One address: a non-blocking connect, then a wait for its outcome.
bool connectWithin(const addrinfo& address, int timeoutMilliseconds) {
    const int socketHandle =
        ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK, address.ai_protocol);
    if (socketHandle < 0) {
        return false;
    }
    bool connected = ::connect(socketHandle, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting{socketHandle, POLLOUT, 0};
        if (::poll(&waiting, 1, timeoutMilliseconds) == 1) {
            int error = 0;
            socklen_t length = sizeof(error);
            // A socket also turns writable when its connect fails, so only SO_ERROR tells the two
            // outcomes apart.
            connected = ::getsockopt(socketHandle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(socketHandle);
    return connected;
}

} // namespace

Reachability& Reachability::getInstance() {
    static Reachability instance;
    return instance;
}

Reachability::~Reachability() {
    waitUntilDone();
}

bool Reachability::canConnect(const std::string& host, int port) {
    if (host.empty() || port <= 0 || port > 65535) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
        return false;
    }
    bool reached = false;
    // Tries the addresses in turn until one connects. The timeout applies to each, so two silent
    // addresses take about 10 seconds.
    for (const addrinfo* address = addresses; address && !reached; address = address->ai_next) {
        reached = connectWithin(*address, kTimeoutMilliseconds);
    }
    ::freeaddrinfo(addresses);
    return reached;
}

void Reachability::checkInternetConnection(const std::string& host, int port) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_waitingAnswers;
    if (m_checking) {
        return;
    }
    // Assigning to a joinable std::thread ends the program, so the finished worker is joined
    // first. It cannot block on m_mutex here, as it clears m_checking in its last locked section.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_checking = true;
    Probe probe = m_probe ? m_probe : Probe(&Reachability::canConnect);
    m_worker = std::thread([this, probe = std::move(probe), host, port] {
        const bool reachable = probe(host, port);
        // Counting down and clearing m_checking under one lock means a new question either joins
        // this batch or starts a new worker.
        std::lock_guard<std::mutex> done(m_mutex);
        for (; m_waitingAnswers > 0; --m_waitingAnswers) {
            MainThreadQueue::getInstance().post([reachable] {
                NotificationCenter::getInstance().postNotification(kNotification,
                                                                   BoolValue::create(reachable));
            });
        }
        m_checking = false;
    });
}

void Reachability::waitUntilDone() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The handle is moved out so that the join happens without the lock, which the worker
        // needs to finish.
        worker = std::move(m_worker);
    }
    if (worker.joinable()) {
        worker.join();
    }
}

void Reachability::setProbe(Probe probe) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probe = std::move(probe);
}

} // namespace engine
