/*
 * Keeps the speeds of the last second and lets the object fall when the present speed differs too
 * much from one of them. load() only arms it; follow(), called with rising times, does the rest.
 */
#include "station/WagonLoad.h"

#include <cmath>

namespace station {

void WagonLoad::load() {
    m_waiting = true;
    m_loaded = false;
    m_fallen = false;
    m_recent.clear();
}

void WagonLoad::unload() {
    m_waiting = false;
    m_loaded = false;
    m_fallen = false;
    m_recent.clear();
}

void WagonLoad::follow(double timeSeconds, double velocity, double position, double topSpeed) {
    if (m_waiting && velocity == 0.0) {
        m_waiting = false;
        m_loaded = true;
    }
    if (!m_loaded || m_fallen) {
        return;
    }
    m_recent.push_back(Sample{timeSeconds, velocity});
    while (!m_recent.empty() && timeSeconds - m_recent.front().time > 1.0) {
        m_recent.pop_front();
    }
    for (const Sample& sample : m_recent) {
        // Signs are dropped, so going from 0.1 to -0.1 m/s counts as no change between those two
        // samples. With a top speed of 0.5 m/s the object falls once the difference exceeds 0.2
        // m/s.
        if (std::fabs(std::fabs(velocity) - std::fabs(sample.velocity)) > kTolerance * topSpeed) {
            m_fallen = true;
            m_fallenAt = position;
            return;
        }
    }
}

} // namespace station
