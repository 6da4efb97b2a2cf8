#pragma once

#include <deque>

namespace station {

// The balancing game's object on the wagon: put on at the loco's next standstill (nobody loads a
// moving wagon), it stays on while the loco changes speed gently and
// falls off when the speed changes by more than a share of the top speed within one second (a hard
// stop or a hard start), and lies where it fell until it is loaded again.
class WagonLoad {
public:
    // The share of the top speed the loco may gain or lose within a second with the object on.
    static constexpr double kTolerance = 0.4;

    // The object goes on at the loco's next standstill.
    void load();
    void unload();
    // Once a tick: the loco's speed (m/s, any sign), where it is and the layout's top speed (m/s).
    void follow(double timeSeconds, double velocity, double position, double topSpeed);

    bool loaded() const { return m_loaded; }
    bool fallen() const { return m_fallen; }
    double fallenAt() const { return m_fallenAt; }

private:
    struct Sample {
        double time;
        double velocity;
    };

    bool m_waiting = false; // to be put on when the loco stands
    bool m_loaded = false;
    bool m_fallen = false;
    double m_fallenAt = 0.0;
    std::deque<Sample> m_recent;
};

} // namespace station
