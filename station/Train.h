#pragma once

#include "station/Layout.h"

namespace station {

// The driven loco on its layout: the real speed follows the commanded speed step at a fixed rate,
// so it takes the same time to reach top speed as to stop from it.
class Train {
public:
    static constexpr int kTopSpeedStep = 126;
    static constexpr double kRampSeconds = 1.5;

    // Model speed in metres per second for a speed step on this layout's scale.
    static double speedFor(int speedStep, const Layout& layout);

    void place(double position) { m_position = position; }
    void command(int speedStep, bool forward);
    // Emergency stop: standstill at once, and it stays stopped until the next command.
    void halt();
    void advance(double seconds, const Layout& layout);

    double position() const { return m_position; }
    // Metres per second, negative while travelling backward.
    double velocity() const { return m_velocity; }

private:
    int m_speedStep = 0;
    bool m_forward = true;
    double m_position = 0.0;
    double m_velocity = 0.0;
};

} // namespace station
