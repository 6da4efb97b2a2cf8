#pragma once

#include "content/StateData.h"
#include "content/records/ContentTypes.h"

#include <memory>
#include <string>

// State record of the memory game: how many pairs lie beside the track and how many turns each
// player has. A story presets difficulty and length; a game takes the players' choice.
class DrivingMemoryStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingMemoryStateData>(*this);
    }
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    void InitStateDataAccordingToDifficultyAndLength(GameDifficulty difficulty, GameLength length) override;
    void GenerateInTaskScene(GameDifficulty difficulty, GameLength length) override;
    // A state that presets both difficulty and length plays them; otherwise the game's choice.
    void GenerateForTaskScene(GameDifficulty gameDifficulty, GameLength gameLength) override;
    // The layout with the card spots of the state's length, else of the game's; empty for neither.
    std::string GetTaskBackgroundImageName() const override;

    // Short 7, medium 10, long 13; any other length 1.
    static int GetNumberOfPairsAccordingToGameLength(GameLength length);
    // Each player's turns for the players playing now.
    static int GetLivesAccordingToDifficultyAndLength(GameDifficulty difficulty, GameLength length);
    // Each player's turns when that many play (0 counts as one).
    static int GetLivesForPlayers(int players, GameDifficulty difficulty, GameLength length);

    int GetNumberOfPairsAccordingToDifficultyAndGameLength() const { return pairs; }
    int GetLivesAccordingToDifficultyAndGameLength() const { return turns; }

    GameLength length = -1;
    int pairs = 0;
    int turns = 0;
};
