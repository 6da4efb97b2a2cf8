#include "games/detective/shell/DrivingShellGameStateData.h"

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

std::string DrivingShellGameStateData::FillPackages(const std::string& rules, GameDifficulty difficulty) {
    std::string text = rules;
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(GetPackagesAccordingToDifficulty(difficulty)));
    }
    return text;
}
