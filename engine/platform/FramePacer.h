#pragma once

#include <chrono>

namespace engine {

// Holds frames to their interval of real time. Frames are due at fixed steps from the first one, so
// the rate does not drift below the interval; far behind (a slow frame), it counts afresh instead
// of rushing to catch up.
class FramePacer {
public:
    // Waits until the next frame of this interval is due.
    void waitForNextFrame(double intervalSeconds);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_deadline{};
    bool m_started = false;
};

} // namespace engine
