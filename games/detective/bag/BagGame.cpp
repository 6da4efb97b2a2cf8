#include "games/detective/bag/BagGame.h"

#include "content/StateTypeRegistry.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBagStateData.h"

void RegisterBagGame() {
    StateTypeRow row;
    row.type = StateType::Bag;
    row.xmlName = "driveBag";
    row.captionKey = "bags_story_caption";
    row.createStateData = [] { return std::make_unique<DrivingBagStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingBagRuntimeData>(level); };
    row.createDrivingScene = DrivingBagScene::createScene;
    // A round outside the stories ends only when the hearts are used up: it has no valuation, the
    // points go to the ranking from the end screen.
    row.showsEndlessTime = true;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
