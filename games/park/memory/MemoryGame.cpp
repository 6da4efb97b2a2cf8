#include "games/park/memory/MemoryGame.h"

#include "content/Localization.h"
#include "content/StateTypeRegistry.h"
#include "games/park/memory/DrivingMemoryRuntimeData.h"
#include "games/park/memory/DrivingMemoryScene.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "games/park/memory/DrivingMemory_ValuationScreen.h"

#include <string>

namespace {

// The task screen asks for the cards first: how many pairs to lay out beside the track.
TaskMessage CardsMessage(const StateData& state) {
    const auto* memory = dynamic_cast<const DrivingMemoryStateData*>(&state);
    const int pairs = memory != nullptr ? memory->GetNumberOfPairsAccordingToDifficultyAndGameLength() : 0;
    return {"Memo", Localization::Instance()->LocalizeFormat("memory_explanation", {std::to_string(pairs)})};
}

} // namespace

void RegisterMemoryGame() {
    StateTypeRow row;
    row.type = StateType::Memory;
    row.xmlName = "driveMemory";
    row.captionKey = "memory_game_caption";
    row.createStateData = [] { return std::make_unique<DrivingMemoryStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingMemoryRuntimeData>(level);
    };
    row.createDrivingScene = DrivingMemoryScene::createScene;
    row.createValuationScreen = [](LevelData* level, const RoundResult& result) {
        return DrivingMemory_ValuationScreen::createScene(level, result.stoppingTime, result.timeLeft);
    };
    // A memory game is one round: no next level is drawn.
    row.showsTimeAndPrecision = false; // the memory game is not timed
    row.taskMessage = CardsMessage;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
