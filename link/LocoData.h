#pragma once

#include "link/LocoType.h"

#include <map>
#include <string>

// One loco type: its names per world, top speeds, braking and acceleration factors and dashboard.
class LocoData {
public:
    // The speed step of the type's top speed: 300 km/h is the station's full step 126.
    float GetHalvorMaxSpeed(bool turbo) const;

    LocoType type = LocoTypeNone;
    // World number (0 park, 1 detective) to the type's name there.
    std::map<int, std::string> names;
    int topSpeed = 0;
    int turboTopSpeed = 0;
    float brakeStep = 0.0f;
    float acceleration = 0.0f;
    float strongAcceleration = 0.0f;
    // Empty for the computer-driven type, which has no dashboard.
    std::string dashboardImage;
};
