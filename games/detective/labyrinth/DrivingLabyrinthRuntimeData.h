#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the labyrinth chase: the time the player and the thief have used so far.
class DrivingLabyrinthRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    void InitDifficultyValues(GameDifficulty difficulty) override;
    // Seconds the player is ahead of the thief.
    float GetPlayerAdvantage() const { return enemyTime - playerTime; }

    float playerTime = 0.0f;
    float enemyTime = 0.0f;
};
