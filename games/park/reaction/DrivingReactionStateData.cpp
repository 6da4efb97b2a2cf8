/*
 * Holds the difficulty-to-lives table, used both to start a round and to count its lost hearts,
 * and leaves random levels to LevelData.
 */
#include "games/park/reaction/DrivingReactionStateData.h"

#include "content/LevelData.h"

int DrivingReactionStateData::GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) {
    switch (difficulty) {
    case -1:
    case 0:
        return 5;
    case 1:
        return 4;
    case 2:
        return 3;
    default:
        return 0;
    }
}

std::unique_ptr<LevelData> DrivingReactionStateData::GetNextRandomLevel(const LevelData* level) const {
    return LevelData::RandomDrivingReactionLevel(level);
}
