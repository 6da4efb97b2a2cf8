#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the shell game; the game adds its own elements and rules to the shared ones.
class DrivingShellGameStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingShellGameStateData>(*this);
    }

    // Number of packages the rules text names at a difficulty.
    static int GetPackagesAccordingToDifficulty(GameDifficulty difficulty);
};
