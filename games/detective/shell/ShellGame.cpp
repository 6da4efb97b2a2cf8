/*
 * Enters the shell game in the state type registry as one row of factories and rule settings,
 * through which its state, runtime record, scenes and follow-up levels are made. RegisterShellGame
 * has to run before the registry is asked for this type.
 */
#include "games/detective/shell/ShellGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/detective/shell/DrivingShellGameRuntimeData.h"
#include "games/detective/shell/DrivingShellGameScene.h"
#include "games/detective/shell/DrivingShellGameStateData.h"
#include "games/detective/shell/DrivingShellGame_ValuationScreen.h"

void RegisterShellGame() {
    StateTypeRow row;
    row.type = StateType::ShellGame;
    row.xmlName = "driveShellGame";
    row.captionKey = "shell_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingShellGameStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingShellGameRuntimeData>(level);
    };
    row.createDrivingScene = DrivingShellGameScene::createScene;
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        // The stopping time goes in as the screen's precision result and the time left as its time
        // result; both are floats, so a swap would compile unnoticed.
        return DrivingShellGame_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    // The level must have a state, as the call goes through it.
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.rulesExplanation = 18;
    row.rulesForDifficulty = [](const std::string& rules, GameDifficulty difficulty) {
        return DrivingShellGameStateData::FillPackages(rules, difficulty);
    };
    StateTypeRegistry::Instance()->Register(std::move(row));
}
