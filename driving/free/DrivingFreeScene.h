#pragma once

#include "driving/cab/DrivingBaseScene.h"

// Free driving: no goal and no time limit; the child drives, reverses and works the light until
// leaving the scene.
class DrivingFreeScene : public DrivingBaseScene {
public:
    static DrivingFreeScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    using DrivingBaseScene::DrivingBaseScene;

    bool init() override;
    void initConditions() override;
    // The drive has no time: nothing counts down and the speed view keeps showing the endless time.
    void updateTimer(float dt) override {}
    void updateSpeedViewControllersTime() override {}
};
