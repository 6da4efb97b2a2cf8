/*
 * Turns the commanded speed step into a signed model speed and moves the loco by it, one time
 * slice per advance() call.
 */
#include "station/Train.h"

#include <algorithm>

namespace station {

double Train::speedFor(int speedStep, const Layout& layout) {
    // With a top speed of 126 km/h and a scale of 87, step 63 is 63 km/h, 17.5 m/s at full size
    // and about 0.2 m/s on the model.
    const double scaleKmh = layout.topSpeedKmh() * speedStep / kTopSpeedStep;
    return scaleKmh / 3.6 / layout.scale();
}

void Train::command(int speedStep, bool forward) {
    m_speedStep = std::clamp(speedStep, 0, kTopSpeedStep);
    m_forward = forward;
}

void Train::halt() {
    m_speedStep = 0;
    m_velocity = 0.0;
}

void Train::advance(double seconds, const Layout& layout) {
    const double target = (m_forward ? 1.0 : -1.0) * speedFor(m_speedStep, layout);
    // Reversing ramps through zero, so full forward to full backward takes twice kRampSeconds.
    const double maxChange = speedFor(kTopSpeedStep, layout) / kRampSeconds * seconds;
    m_velocity += std::clamp(target - m_velocity, -maxChange, maxChange);
    if (m_velocity == 0.0) {
        return;
    }
    if (layout.move(m_position, m_velocity * seconds)) {
        // A buffer stop takes all the speed; the loco stands against it until it reverses.
        m_velocity = 0.0;
    }
}

} // namespace station
