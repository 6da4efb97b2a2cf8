/*
 * The hearts are set after the base values, so they stand whatever the base class put there.
 */
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"

#include "games/detective/deduction/DrivingCluedoStateData.h"

void DrivingCluedoRuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    RuntimeData::InitDifficultyValues(difficulty);
    SetAttemptsLeft(DrivingCluedoStateData::GetLivesAccordingToDifficultLevel(difficulty));
}
