/*
 * Runs the shared difficulty setup first and then sets the attempts, so the shell game's own
 * number stands.
 */
#include "games/detective/shell/DrivingShellGameRuntimeData.h"

#include "games/detective/shell/DrivingShellGameStateData.h"

void DrivingShellGameRuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    RuntimeData::InitDifficultyValues(difficulty);
    SetAttemptsLeft(DrivingShellGameStateData::GetLivesAccordingToDifficultLevel(difficulty));
}
