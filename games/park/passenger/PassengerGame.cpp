#include "games/park/passenger/PassengerGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"

void RegisterPassengerGame() {
    StateTypeRow row;
    row.type = StateType::Passenger;
    row.xmlName = "drivePassenger";
    row.captionKey = "passenger_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingPassengerStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingPassengerRuntimeData>(level); };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    StateTypeRegistry::Instance()->Register(std::move(row));
}
