/*
 * Enters free driving in the state registry under its XML name with the functions that create its
 * data and scene; plain StateData and the practice game's runtime data serve it, so it has no data
 * classes of its own.
 */
#include "driving/free/FreeDrivingGame.h"

#include "content/StateData.h"
#include "content/StateTypeRegistry.h"
#include "driving/free/DrivingFreeScene.h"
#include "driving/practice/DrivingPracticeRuntimeData.h"

void RegisterFreeDrivingGame() {
    StateTypeRow row;
    row.type = StateType::Free;
    row.xmlName = "driveFree";
    row.createStateData = [] { return std::make_unique<StateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingPracticeRuntimeData>(level); };
    row.createDrivingScene = DrivingFreeScene::createScene;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
