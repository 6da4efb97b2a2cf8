/*
 * Maps a difficulty to a package count: 15, 20 or 25, and 1 for any other value.
 */
#include "content/states/DrivingShellGameStateData.h"

int DrivingShellGameStateData::GetPackagesAccordingToDifficulty(GameDifficulty difficulty) {
    switch (difficulty) {
    case 0:
        return 15;
    case 1:
        return 20;
    case 2:
        return 25;
    default:
        return 1;
    }
}
