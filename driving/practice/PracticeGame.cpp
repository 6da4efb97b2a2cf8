/*
 * Ties the practice drive to its state type: one registry row holds the factories for the state
 * record, the player's results, the driving scene and the valuation, and the draw of the next
 * round.
 */
#include "driving/practice/PracticeGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "driving/practice/DrivingPracticeRuntimeData.h"
#include "driving/practice/DrivingPracticeStateData.h"
#include "driving/practice/DrivingScene.h"
#include "driving/results/DrivingPractice_ValuationScreen.h"

void RegisterPracticeGame() {
    StateTypeRow row;
    row.type = StateType::Practice;
    row.xmlName = "driveState";
    row.createStateData = [] { return std::make_unique<DrivingPracticeStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingPracticeRuntimeData>(level); };
    row.createDrivingScene = DrivingScene::createScene;
    // The stopping time is scored as the precision result and the time left as the time result.
    // Both are floats, so swapping them would still compile.
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        return DrivingPractice_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    StateTypeRegistry::Instance()->Register(std::move(row));
}
