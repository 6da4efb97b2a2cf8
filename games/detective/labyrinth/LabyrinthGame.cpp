/*
 * Enters the chase in the registry of state types, so that its state, record, scene, result screen
 * and next level can be created from the type or its XML name.
 */
#include "games/detective/labyrinth/LabyrinthGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"
#include "games/detective/labyrinth/DrivingLabyrinth_ValuationScreen.h"

void RegisterLabyrinthGame() {
    StateTypeRow row;
    row.type = StateType::Labyrinth;
    row.xmlName = "driveLabyrinth";
    row.captionKey = "chase_story_caption";
    row.createStateData = [] { return std::make_unique<DrivingLabyrinthStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingLabyrinthRuntimeData>(level);
    };
    row.createDrivingScene = DrivingLabyrinthScene::createScene;
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        // The stopping time is passed in the place of the precision result.
        return DrivingLabyrinth_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    // The level must exist and own a state, as both are dereferenced before GetNextRandomLevel()
    // runs.
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    StateTypeRegistry::Instance()->Register(std::move(row));
}
