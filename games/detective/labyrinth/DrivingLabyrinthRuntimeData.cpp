/*
 * Sets a player's starting hearts by difficulty, 7, 6 or 5; other values keep what the base call
 * left in attemptsLeft.
 */
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"

void DrivingLabyrinthRuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    RuntimeData::InitDifficultyValues(difficulty);
    switch (difficulty) {
    case 0:
        attemptsLeft = 7;
        break;
    case 1:
        attemptsLeft = 6;
        break;
    case 2:
        attemptsLeft = 5;
        break;
    default:
        break;
    }
}
