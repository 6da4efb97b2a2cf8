#include "games/detective/bag/BagGame.h"

#include "content/StateTypeRegistry.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"

void RegisterBagGame() {
    StateTypeRow row;
    row.type = StateType::Bag;
    row.xmlName = "driveBag";
    row.captionKey = "bags_story_caption";
    row.createStateData = [] { return std::make_unique<DrivingBagStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingBagRuntimeData>(level); };
    row.showsEndlessTime = true;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
