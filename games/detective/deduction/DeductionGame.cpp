#include "games/detective/deduction/DeductionGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/detective/deduction/DrivingCluedoStateData.h"
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"

void RegisterDeductionGame() {
    StateTypeRow row;
    row.type = StateType::Cluedo;
    row.xmlName = "driveCluedo";
    row.captionKey = "cluedo_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingCluedoStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingCluedoRuntimeData>(level); };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.showsEndlessTime = true;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
