#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the labyrinth chase.
class DrivingLabyrinthRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    float playerTime = 0.0f;
    float enemyTime = 0.0f;
};
