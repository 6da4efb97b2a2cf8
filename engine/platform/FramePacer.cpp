/*
 * Sleeps until a running deadline rather than for a fixed time, so a slightly late frame shortens
 * the next wait.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::waitForNextFrame(double intervalSeconds) {
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
    const Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_deadline = now;
    }
    m_deadline += interval;
    if (m_deadline > now) {
        std::this_thread::sleep_until(m_deadline);
    } else if (now - m_deadline > interval) {
        // With a 16 ms interval, 10 ms late keeps the schedule, 20 ms late restarts it.
        m_deadline = now;
    }
}

} // namespace engine
