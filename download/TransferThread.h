#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class Ref;
}

// One background job at a time (a transfer, a reachability test) whose reports reach the main
// thread as notifications. Stopping it cancels the job, waits for its thread, and drops every
// report it has not delivered yet, so a scene that went away hears nothing more of it.
class TransferThread {
public:
    class Token {
    public:
        bool IsCancelled() const { return m_cancelled->load(); }
        // Posts the notification on the main thread unless the job was stopped by then; the
        // object, when given, is made there too.
        void PostNotification(const std::string& name,
                              std::function<engine::Ref*()> makeObject = nullptr) const;

    private:
        friend class TransferThread;
        std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    };

    TransferThread() = default;
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Stops the running job, then runs this one on a new thread.
    void Start(std::function<void(const Token&)> job);
    void Stop();
    // Waits for the running job to end by itself.
    void Join();

private:
    Token m_token;
    std::thread m_thread;
};
