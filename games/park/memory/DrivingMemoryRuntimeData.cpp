/*
 * Sets the attempts after InitDifficultyValues, so the turns from difficulty and length stand
 * whatever that call leaves there.
 */
#include "games/park/memory/DrivingMemoryRuntimeData.h"

#include "games/park/memory/DrivingMemoryStateData.h"

void DrivingMemoryRuntimeData::InitDifficultyAndLengthValues(GameDifficulty difficulty, GameLength length) {
    InitDifficultyValues(difficulty);
    SetAttemptsLeft(DrivingMemoryStateData::GetLivesAccordingToDifficultyAndLength(difficulty, length));
}
