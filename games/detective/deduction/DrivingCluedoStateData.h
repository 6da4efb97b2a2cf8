#pragma once

#include "content/StateData.h"
#include "games/detective/deduction/CluedoLevelData.h"
#include "games/detective/deduction/CluedoLevelGenerator.h"

#include <memory>
#include <string>

// State record of the deduction game: the level's names, an optional fixed solution, the hearts
// of a story, and the puzzle generated for the play about to start.
class DrivingCluedoStateData : public StateData {
public:
    DrivingCluedoStateData() = default;
    // A copy shares the names and the fixed solution; it holds no generated puzzle.
    DrivingCluedoStateData(const DrivingCluedoStateData& other);

    void Print() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;
    std::unique_ptr<StateData> DeepCopy() const override;
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;
    // Generates the puzzle with the state's own difficulty when it has one, else the game's.
    void GenerateInTaskScene(GameDifficulty difficulty, GameLength length) override;

    // The follow-up level keeps the names and the difficulty; the puzzle itself grows no harder.
    static void IncreaseDifficulty(LevelData* level, const LevelData* previous);
    // Hearts of a game: easy 9, medium 12, hard 15, otherwise 1.
    static int GetLivesAccordingToDifficultLevel(GameDifficulty difficulty);

    CluedoLevelData* GetCluedoLevelData() const { return m_levelData.get(); }
    void SetCluedoLevelData(std::unique_ptr<CluedoLevelData> levelData) {
        m_levelData = std::move(levelData);
    }

    RailroadTriggerPosition solutionTrigger = RailroadTriggerPositionNone;
    std::string solutionName;
    CluedoLevelGenerator::NameList nameList;
    int hearts = -1;

private:
    std::unique_ptr<CluedoLevelData> m_levelData;
};
