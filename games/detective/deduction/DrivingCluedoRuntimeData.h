#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the deduction game.
class DrivingCluedoRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;
};
