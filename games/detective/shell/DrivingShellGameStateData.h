#pragma once

#include "content/StateData.h"

#include <memory>
#include <string>

// State record of the shell game; the game adds its own elements and rules to the shared ones.
class DrivingShellGameStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingShellGameStateData>(*this);
    }

    // Number of packages the rules text names at a difficulty.
    static int GetPackagesAccordingToDifficulty(GameDifficulty difficulty);
    // The rules text with the number of packages of the difficulty in place of its "%s".
    static std::string FillPackages(const std::string& rules, GameDifficulty difficulty);
};
