#pragma once

#include "driving/cab/DrivingBaseScene.h"

// The practice drive: to each target action point of the state in turn, stopping on it in time.
class DrivingScene : public DrivingBaseScene {
public:
    static DrivingScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    using DrivingBaseScene::DrivingBaseScene;

    bool init() override;
    void initConditions() override;
};
