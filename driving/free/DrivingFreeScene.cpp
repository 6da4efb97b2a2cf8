#include "driving/free/DrivingFreeScene.h"

#include "driving/conditions/IdleCondition.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/SpeedViewController.h"

DrivingFreeScene* DrivingFreeScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingFreeScene>(state, level);
}

engine::Scene* DrivingFreeScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

bool DrivingFreeScene::init() {
    if (!DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingFreeScene");
    addLightButton();
    GetSpeedViewController()->setTimeEndless();
    // No stop to make, so no allowed stopping time.
    GetSpeedViewController()->ShowTimeOnly();
    GetLifeViewController()->setVisible(false);
    return true;
}

void DrivingFreeScene::initConditions() {
    // No computer drive to a start and no countdown: the child has the lever at once.
    QueueCondition(IdleCondition::create(this, this));
    PopFromConditionQueue();
}
