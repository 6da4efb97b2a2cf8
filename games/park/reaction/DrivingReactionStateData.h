#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the reaction game: the shared state elements carry the task weights, the draw
// range and the controls; the game adds the lives a difficulty gives.
class DrivingReactionStateData : public StateData {
public:
    // 5 easy, 4 medium, 3 hard, 5 without a difficulty, 0 for anything else.
    static int GetLivesAccordingToDifficultLevel(GameDifficulty difficulty);

    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingReactionStateData>(*this);
    }
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;
};
