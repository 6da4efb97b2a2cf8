/*
 * Takes the starting lives from the same difficulty table that later serves to count the lost
 * hearts.
 */
#include "games/park/reaction/DrivingReactionRuntimeData.h"

#include "games/park/reaction/DrivingReactionStateData.h"

void DrivingReactionRuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    RuntimeData::InitDifficultyValues(difficulty);
    SetAttemptsLeft(DrivingReactionStateData::GetLivesAccordingToDifficultLevel(difficulty));
}
