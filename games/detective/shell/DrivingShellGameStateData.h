#pragma once

#include "content/StateData.h"

#include <memory>
#include <string>

// State record of the shell game. It reads no elements of its own; beside the shared ones it holds
// the package count of the rules text, the reveal threshold ("first moves") and the syndicate's
// three chances, which grow from one level of a single game to the next.
class DrivingShellGameStateData : public StateData {
public:
    static constexpr int kInitialFirstMoves = 80;
    static constexpr float kDrivingTimeStep = 15.0f;

    DrivingShellGameStateData() = default;
    // A copy takes the packages and the chances; first moves starts again from its initial value.
    DrivingShellGameStateData(const DrivingShellGameStateData& other);

    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingShellGameStateData>(*this);
    }
    void InitStateDataAccordingToDifficulty(GameDifficulty difficulty) override;
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;

    // Number of packages the rules text names at a difficulty.
    static int GetPackagesAccordingToDifficulty(GameDifficulty difficulty);
    static int GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) { return 3; }
    // The rules text with the number of packages of the difficulty in place of its "%s".
    static std::string FillPackages(const std::string& rules, GameDifficulty difficulty);
    // The next level's state takes the previous one's packages and chances.
    static void ShellDeepCopy(LevelData* level, const LevelData* previous);
    // The syndicate grows more watchful and the time shorter.
    static void IncreaseDifficulty(LevelData* level, const LevelData* previous);

    int packages = 15;
    int firstMoves = kInitialFirstMoves;
    int syndicateChance1 = 0;
    int syndicateChance2 = 0;
    int syndicateChance3 = 0;
};
