#pragma once

#include "driving/results/DrivingLostScene.h"

// The lost screen of a game: the current player loses an attempt and learns whether another try
// follows; OK hands the turn on or ends the game.
class DrivingPractice_TryItAgain : public DrivingLostScene {
public:
    static DrivingPractice_TryItAgain* create(LevelData* level, const std::string& text);
    static engine::Scene* createScene(LevelData* level, const std::string& text);
    using DrivingLostScene::DrivingLostScene;

    bool init() override;
    void CustomCallbackCall() override;
};
