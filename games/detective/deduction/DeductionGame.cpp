/*
 * Describes the deduction game to the state type registry as one row of names, flags and factory
 * functions. Nothing is built here; states, runtime records and screens come into being when the
 * stored functions are called.
 */
#include "games/detective/deduction/DeductionGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"
#include "games/detective/deduction/DrivingCluedoScene.h"
#include "games/detective/deduction/DrivingCluedoStateData.h"
#include "games/detective/deduction/DrivingCluedo_ValuationScreen.h"

void RegisterDeductionGame() {
    StateTypeRow row;
    row.type = StateType::Cluedo;
    row.xmlName = "driveCluedo";
    row.captionKey = "cluedo_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingCluedoStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingCluedoRuntimeData>(level);
    };
    row.createDrivingScene = DrivingCluedoScene::createScene;
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        return DrivingCluedo_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    // Dispatches through the state of the finished level, so both the level and its state must be
    // non-null.
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.showsEndlessTime = true;
    // The row is moved away, so all fields must be set before this call.
    StateTypeRegistry::Instance()->Register(std::move(row));
}
