#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the balancing game.
class DrivingBalancingRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;
};
