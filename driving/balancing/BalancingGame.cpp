/*
 * Registers the balancing game as one row of factories and flags in the state type registry.
 * DrivingBaseScene looks the row up by state type when a round outside a story is won, so it must
 * be registered before then.
 */
#include "driving/balancing/BalancingGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "driving/balancing/DrivingBalanceScene.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/balancing/DrivingBalancingRuntimeData.h"
#include "driving/results/DrivingPractice_ValuationScreen.h"

void RegisterBalancingGame() {
    StateTypeRow row;
    row.type = StateType::Balance;
    row.xmlName = "driveBalanceState";
    row.captionKey = "balancing_story_caption";
    row.createStateData = [] { return std::make_unique<DrivingBalanceStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingBalancingRuntimeData>(level); };
    row.createDrivingScene = DrivingBalanceScene::createScene;
    // Won rounds of a game are valued as the practice drive's.
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        // The driving scene fills the result from its summed stopping time and its running clock.
        return DrivingPractice_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    // The level must have a state, as the draw is left to it.
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.opensBalancingExplanation = true;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
