#pragma once

#include "station/SimulatedStation.h"

#include <memory>
#include <string>

// The simulated command station inside the game process: it listens on loopback, is stepped once per
// frame by the engine's scheduler in the game's own (possibly virtual) time, and the link is pointed
// at it, so `--simulate` plays exactly as against a real train set.
class StationHost {
public:
    static StationHost* Instance(); // nullptr unless started
    static bool Start(int layoutId, std::string& error);
    static void Stop();

    station::SimulatedStation& GetStation() { return *m_station; }
    // Changes the track the loco runs on (the story's layout picture id).
    bool SetLayout(int layoutId, std::string& error);
    int GetLayoutId() const { return m_layoutId; }

    explicit StationHost(std::unique_ptr<station::SimulatedStation> station);

private:
    void Step(float dt);

    std::unique_ptr<station::SimulatedStation> m_station;
    int m_layoutId = 0;
};
