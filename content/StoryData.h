#pragma once

#include "content/ActionPoint.h"
#include "content/LevelData.h"
#include "content/PropObjectData.h"
#include "content/records/XMLObject.h"
#include "engine/base/Geometry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// One line (story, game, more-info or free driving) read from its XML file: names, pictures,
// the stations of its layout, its props and its chain of levels.
class StoryData : public XMLObject {
public:
    struct Loco {
        std::string name;
        std::string button;
        std::string buttonInactive;
        std::string slowSound;
        std::string fastSound;
        std::string driverCabin;
    };

    // Reads the file; a missing, empty or malformed file gives a line of built-in values only.
    explicit StoryData(std::string fileName);

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    void SetAsLastSelectedStoryData() const;
    int GetMaxLevelID() const;
    ActionPoint* GetActionPoint(RailroadTriggerPosition position) const;
    void CalculatePropSpawnPropabilities();
    std::string GetStoryRailroadLayoutImageName() const;
    std::string GetStoryRailroadLayoutImageName_Black() const;

    std::string GetStoryIDKey(const std::string& playerId) const;
    bool IsStoryIDUnlocked() const;
    void UnlockStoryID(bool allPlayers) const;
    std::string GetLastSavePointKey(const std::string& playerId) const;
    bool SaveGameAvailable() const;
    bool IsStoryActive() const;
    bool IsStoryFinished() const;
    LevelData* GetLasSavedLevelData() const;

    // Names of the ranking tables of a game line; empty parts for a difficulty or length out of range.
    std::string GetHighscoreFilenameAccordingToDifficulty(GameDifficulty difficulty) const;
    std::string GetHighscoreFilenameAccordingToDifficultyAndLength(GameDifficulty difficulty,
                                                                   GameLength length) const;
    std::string
    GetHighscoreFilenameAccordingToDifficultyAndBalancingTaskImageName(GameDifficulty difficulty,
                                                                       const std::string& picture) const;
    // The park game with storyid 3 keeps a table per length, the balancing game one per task.
    bool HasHighscoresPerLength() const { return package == 0 && storyid == 3; }
    bool HasHighscoresPerBalancingTask() const { return package == 0 && storyid == 1; }
    // The table a game of this line writes and shows, by the rule above.
    std::string GetHighscoreFilename(GameDifficulty difficulty, GameLength length,
                                     const std::string& balancingPicture) const;
    // The part of a picture name after its last "/" or "\", without its last four characters.
    static std::string BalancingTaskStem(const std::string& picture);

    // Appends a level at the end of the chain, linked to the one before it.
    LevelData* AppendLevel(std::unique_ptr<LevelData> level);
    // Drops the level at this index and links its neighbours to each other.
    void RemoveLevel(size_t index);

    std::string storyname;
    int storyid = -1;
    int storyRailroalLayoutID = 0;
    StoryPackage package = 0;
    std::string storyPackageName;
    std::string storyButtonNormal;
    std::string storyButtonSelected;
    std::string storyButtonNameLoca;
    std::vector<std::unique_ptr<LevelData>> levels;
    std::vector<std::unique_ptr<ActionPoint>> actionPoints;
    std::vector<std::unique_ptr<PropObjectData>> props;
    int propMinSpawnPropability = 30;
    int propMaxSpawnPropability = 60;
    std::string storyBackground;
    std::string secondBackground;
    std::string resultBackground;
    std::string buttonActive;
    std::string buttonInactive;
    std::array<Loco, 3> locos;
    std::string drivingBackground;
    std::string railMainPart;
    std::string railTrackBackground;
    std::string railTrackOverlay;
    std::string drivingAmbienceSound;
    engine::Color3B worldColor;
    std::string nameBox;
    std::string profileBox;
    bool isDetective = false;
    std::string fileName;

private:
    int SignedInSavePoint(int defaultValue) const;
};
