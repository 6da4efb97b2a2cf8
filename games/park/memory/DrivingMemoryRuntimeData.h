#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the memory game: the turns left are the attempts.
class DrivingMemoryRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    void InitDifficultyAndLengthValues(GameDifficulty difficulty, GameLength length) override;
};
