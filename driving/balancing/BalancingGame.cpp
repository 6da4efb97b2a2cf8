#include "driving/balancing/BalancingGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/balancing/DrivingBalancingRuntimeData.h"

void RegisterBalancingGame() {
    StateTypeRow row;
    row.type = StateType::Balance;
    row.xmlName = "driveBalanceState";
    row.captionKey = "balancing_story_caption";
    row.createStateData = [] { return std::make_unique<DrivingBalanceStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingBalancingRuntimeData>(level); };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.opensBalancingExplanation = true;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
