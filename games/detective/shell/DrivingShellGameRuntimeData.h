#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the shell game.
class DrivingShellGameRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;
};
