#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the shell game: three attempts at every difficulty.
class DrivingShellGameRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    void InitDifficultyValues(GameDifficulty difficulty) override;
};
