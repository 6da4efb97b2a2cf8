/*
 * Builds the practice drive on the base driving scene: the life display is hidden in a story, and
 * the state's targets become a queue of conditions to reach in turn.
 */
#include "driving/practice/DrivingScene.h"

#include "app/state/GOD.h"
#include "content/StateData.h"
#include "driving/conditions/ReachPositionCondition.h"
#include "driving/widgets/LifeViewController.h"

DrivingScene* DrivingScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingScene>(state, level);
}

engine::Scene* DrivingScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

bool DrivingScene::init() {
    if (!DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingScene");
    if (GOD::Instance()->IsStory()) {
        GetLifeViewController()->setVisible(false);
    }
    return true;
}

void DrivingScene::initConditions() {
    DrivingBaseScene::initConditions();
    for (const auto& target : GetState()->targets) {
        if (target) {
            QueueCondition(ReachPositionCondition::create(this, this, *target));
        }
    }
    // Popped once, after the loop has queued the stops in the order the state lists them; null
    // targets leave no gap.
    PopFromConditionQueue();
}
