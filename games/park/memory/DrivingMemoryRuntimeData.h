#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the memory game.
class DrivingMemoryRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;
};
