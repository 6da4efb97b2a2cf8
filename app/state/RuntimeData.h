#pragma once

#include "content/records/ContentTypes.h"
#include "link/LocoType.h"

#include <memory>

class LevelData;

// One player's running results in a game; each game derives its own record.
class RuntimeData {
public:
    explicit RuntimeData(LevelData* firstLevel) : level(firstLevel) {}
    virtual ~RuntimeData() = default;

    virtual void InitDifficultyValues(GameDifficulty difficulty);
    virtual void InitDifficultyAndLengthValues(GameDifficulty difficulty, GameLength length) {}
    virtual void InitDifficultyValuesAccordingToStateData(LevelData* stateLevel, GameDifficulty difficulty) {}

    void SetAttemptsLeft(int attempts) { attemptsLeft = attempts; }
    int GetAttemptsLeft() const { return attemptsLeft; }
    void RemoveAttempt() { --attemptsLeft; }
    void RemoveAllAttempts() { attemptsLeft = 0; }
    bool HasAttemptsLeft() const { return attemptsLeft > 0; }
    void EarnAttempts(int attempts, int maximum);

    // The record of the game that the level's state belongs to.
    static std::unique_ptr<RuntimeData> GetRuntimeDataAccordingToLevelData(LevelData* level);

    int points = 0;
    LocoType selectedLocoType = LocoTypeNone;
    LevelData* level = nullptr;
    int attemptsLeft = -1;
};
