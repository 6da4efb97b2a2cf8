#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the reaction game.
class DrivingReactionRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    // The base values, then the lives the difficulty gives.
    void InitDifficultyValues(GameDifficulty difficulty) override;

    // Points earned by the tasks of the current level.
    int taskPoints = 0;
};
