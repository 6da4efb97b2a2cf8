#pragma once

#include "content/StateData.h"

#include <memory>
#include <string>

// State record of the labyrinth chase: how long the thief needs per leg, the hearts, the thief's
// picture and the story's maze size.
class DrivingLabyrinthStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingLabyrinthStateData>(*this);
    }
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;
    // The task screen names the thief's time for a leg.
    float GetTaskScreenTime() const override { return static_cast<float>(drivingTimeEnemy); }

    // One heart and one second of the thief's time less, down to none.
    void IncreaseDifficulty(LevelData* level);

    int drivingTimeEnemy = 0;
    int newAttempts = 0;
    std::string enemyImageName;
    int labyrinthSizeStory = -1;
};
