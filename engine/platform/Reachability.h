#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Whether the asset server can be reached: a TCP connection to its host and port is tried in the
// background, and the answer arrives once per question, on the main thread, as kNotification with
// a BoolValue. Asked again while a try runs, the running try answers both.
class Reachability {
public:
    // Answers whether host:port accepts a connection; runs on the background thread.
    using Probe = std::function<bool(const std::string& host, int port)>;

    static constexpr const char* kNotification = "NOTIFICATION_INTERNET_AVAILABLE";
    static constexpr int kTimeoutMilliseconds = 5000;

    static Reachability& getInstance();
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    void checkInternetConnection(const std::string& host, int port);
    // Waits until the running try has queued its answers.
    void waitUntilDone();

    // Replaces the connection try (tests, headless runs); an empty probe restores it.
    void setProbe(Probe probe);
    // The real try: name look-up, then a connection within kTimeoutMilliseconds.
    static bool canConnect(const std::string& host, int port);

private:
    Reachability() = default;

    std::mutex m_mutex;
    Probe m_probe;
    std::thread m_worker;
    bool m_checking = false;
    int m_waitingAnswers = 0;
};

} // namespace engine
