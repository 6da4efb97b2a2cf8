#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread: background services post their results here,
// and the application loop drains the queue once per frame before the frame's update, so every
// notification the game sees is posted on the main thread.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(Task task);
    // Main thread only: runs the tasks posted so far, in the order posted. Tasks posted while it
    // runs wait for the next drain, so a task that re-posts itself runs once per frame.
    void drain();
    std::size_t pendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

} // namespace engine
