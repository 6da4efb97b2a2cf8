/*
 * Extends the common driving scene with the balancing steps. The base queues the way to the start
 * and the countdown, this class adds the stops and the final question, and then starts the first
 * step.
 */
#include "driving/balancing/DrivingBalanceScene.h"

#include "app/state/GOD.h"
#include "content/StateData.h"
#include "driving/balancing/BalancingSelfCheckCondition.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "driving/conditions/ReachPositionCondition.h"
#include "driving/widgets/LifeViewController.h"

DrivingBalanceScene* DrivingBalanceScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingBalanceScene>(state, level);
}

engine::Scene* DrivingBalanceScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

bool DrivingBalanceScene::init() {
    if (!DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingBalanceScene");
    // In a story the life display is hidden.
    if (GOD::Instance()->IsStory()) {
        GetLifeViewController()->setVisible(false);
    }
    return true;
}

void DrivingBalanceScene::initConditions() {
    DrivingBaseScene::initConditions();
    for (const auto& target : GetState()->targets) {
        // Empty entries are skipped. A start position and two stops give five steps: drive,
        // countdown, stop, stop, question.
        if (target) {
            QueueCondition(ReachPositionCondition::create(this, this, *target));
        }
    }
    QueueCondition(
        BalancingSelfCheckCondition::create(this, this, [this](bool paused) { PauseGame(paused); }));
    // The base only queues its steps, so this one call sets the finished queue going.
    PopFromConditionQueue();
}

void DrivingBalanceScene::ActivateSpeedControler(bool active) {
    DrivingBaseScene::ActivateSpeedControler(active);
    BuiltInTrainSet* trainSet = BuiltInTrainSet::Current();
    // The flag is set only when a train set is there, and it keeps later activations in the same
    // drive from loading the wagon again.
    if (active && !m_objectLoaded && trainSet != nullptr) {
        m_objectLoaded = true;
        trainSet->LoadWagon();
    }
}
