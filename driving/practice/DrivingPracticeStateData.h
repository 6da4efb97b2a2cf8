#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the practice drive. A single game draws each next round from the last one,
// harder by one step: one more stop (up to three), less stopping time or less driving time.
class DrivingPracticeStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingPracticeStateData>(*this);
    }
    // The next round after the given level, whose state this is.
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;
    // Makes the new level's state (a copy of the previous one) one step harder.
    static void IncreaseDifficulty(LevelData* newLevel, const LevelData* previousLevel);
};
