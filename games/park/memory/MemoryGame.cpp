#include "games/park/memory/MemoryGame.h"

#include "content/Localization.h"
#include "content/StateTypeRegistry.h"
#include "games/park/memory/DrivingMemoryRuntimeData.h"
#include "games/park/memory/DrivingMemoryScene.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "games/park/memory/DrivingMemory_ValuationScreen.h"

#include <string>

namespace {

// The message is spoken for the pairs of the three game lengths.
std::string CardsClip(int pairs) {
    for (GameLength length = 0; length <= 2; ++length) {
        if (pairs == DrivingMemoryStateData::GetNumberOfPairsAccordingToGameLength(length)) {
            return "memory_explanation_" + std::to_string(pairs) + ".mp3";
        }
    }
    return {};
}

// The task screen asks for the cards first: how many pairs to lay out beside the track.
TaskMessage CardsMessage(const StateData& state) {
    const auto* memory = dynamic_cast<const DrivingMemoryStateData*>(&state);
    const int pairs = memory != nullptr ? memory->GetNumberOfPairsAccordingToDifficultyAndGameLength() : 0;
    return {"Memo", Localization::Instance()->LocalizeFormat("memory_explanation", {std::to_string(pairs)}),
            CardsClip(pairs)};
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
