#pragma once

#include "app/state/RuntimeData.h"
#include "games/detective/deduction/NoteData.h"

#include <vector>

// A player's hearts and notes in the deduction game.
class DrivingCluedoRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    // The base values, then the hearts of the difficulty.
    void InitDifficultyValues(GameDifficulty difficulty) override;

    std::vector<NoteData> notes;
};
