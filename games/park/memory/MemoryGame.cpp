#include "games/park/memory/MemoryGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "games/park/memory/DrivingMemoryRuntimeData.h"

void RegisterMemoryGame() {
    StateTypeRow row;
    row.type = StateType::Memory;
    row.xmlName = "driveMemory";
    row.captionKey = "memory_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingMemoryStateData>(); };
    row.createRuntimeData = [](LevelData* level) { return std::make_unique<DrivingMemoryRuntimeData>(level); };
    row.nextRandomLevel = [](const LevelData* level) { return level->state->GetNextRandomLevel(level); };
    row.showsTimeAndPrecision = false; // the memory game is not timed
    StateTypeRegistry::Instance()->Register(std::move(row));
}
