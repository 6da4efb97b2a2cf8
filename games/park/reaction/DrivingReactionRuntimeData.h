#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the reaction game.
class DrivingReactionRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    // Points earned by the tasks of the current level.
    int taskPoints = 0;
};
