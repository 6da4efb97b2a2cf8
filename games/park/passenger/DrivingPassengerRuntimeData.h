#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the passenger game.
class DrivingPassengerRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    int stars = 0;
};
