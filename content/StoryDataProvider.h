#pragma once

#include "content/LineValueCheck.h"
#include "content/StoryData.h"

#include <memory>
#include <string>
#include <vector>

// The story catalogue: every line of both worlds, read once and kept for the life of the app.
class StoryDataProvider {
public:
    struct FileLists {
        std::vector<std::string> storyLines;
        std::vector<std::string> moreInfoLines;
        std::vector<std::string> freeDrivingLines;
        std::vector<std::string> gameLines;
    };

    static StoryDataProvider* Instance();
    // The packaged line files, in catalogue order.
    static FileLists DefaultFileLists();

    // Builds a catalogue from these files (the singleton uses DefaultFileLists()).
    explicit StoryDataProvider(FileLists files);

    StoryData* GetLastSelectedStoryData() const;
    void GenerateRandomNumbers(StoryData* line) const;
    void GenerateRandomReactionGameLevels(StoryData* line) const;
    void UnlockDefaultStoryDataForAllPlayers() const;
    // Makes sure every ranking table of the balancing game exists, for every task the player can choose.
    void CreateBalancingTaskHighscoreXMLFiles() const;

    const FileLists& GetFileLists() const { return m_files; }

    std::vector<std::unique_ptr<StoryData>> storyLines;
    std::vector<std::unique_ptr<StoryData>> moreInfoLines;
    std::vector<std::unique_ptr<StoryData>> gameLines;
    std::vector<std::unique_ptr<StoryData>> freeDrivingLines;

private:
    // Reads each file into a line, its numbers checked (LineValueCheck).
    static void ReadLines(const std::vector<std::string>& files,
                          std::vector<std::unique_ptr<StoryData>>& into, LineValueCheck::Kind kind);
    // Every level of a game line needs a state: the game walks the states of all levels.
    static void RejectLevelsWithoutState(StoryData& line);
    // The ranking tables of a game line by difficulty (and length, for the game that has lengths).
    static void CreateHighscoreFiles(const StoryData& line);

    FileLists m_files;
};
