#pragma once

#include "driving/cab/DrivingBaseScene.h"

// The balancing drive: the practice drive's stops with an object on the wagon, then the child's
// answer whether it stayed in place.
class DrivingBalanceScene : public DrivingBaseScene {
public:
    static DrivingBalanceScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    using DrivingBaseScene::DrivingBaseScene;

    bool init() override;
    void initConditions() override;
    // The child's drive begins: on the built-in train set the object goes on the wagon now, as a
    // child puts it on a real one once the computer has brought the loco to the start.
    void ActivateSpeedControler(bool active) override;

private:
    bool m_objectLoaded = false;
};
