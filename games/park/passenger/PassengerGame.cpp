/*
 * Fills one registry row that ties the passenger state type to its XML name, caption and
 * factories, then moves it into the StateTypeRegistry, so it has to run before anything looks that
 * type up there.
 */
#include "games/park/passenger/PassengerGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerScene.h"
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/DrivingPassenger_ValuationScreen.h"

void RegisterPassengerGame() {
    StateTypeRow row;
    row.type = StateType::Passenger;
    row.xmlName = "drivePassenger";
    row.captionKey = "passenger_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingPassengerStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingPassengerRuntimeData>(level);
    };
    row.createDrivingScene = DrivingPassengerScene::createScene;
    // Of the round's result, only the stopping time and the time left reach the valuation screen.
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        return DrivingPassenger_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    StateTypeRegistry::Instance()->Register(std::move(row));
}
