/*
 * Loads the whole catalogue of lines once and prepares it for play. Each list of file names
 * becomes a list of StoryData objects, checked as they are read. Story lines then get their
 * default unlocks; game lines lose levels without a state, have placeholder positions replaced by
 * real ones, and get their ranking tables. Later calls look up the last chosen line, create the
 * tables of the balancing game, or extend a line with random levels.
 */
#include "content/StoryDataProvider.h"

#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/services/UserDefault.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <iostream>

// Built on the first call, which therefore reads all the files. Nothing that runs during
// construction may call Instance() again, because re-entering the initialisation of a local static
// is undefined.
StoryDataProvider* StoryDataProvider::Instance() {
    static StoryDataProvider instance(DefaultFileLists());
    return &instance;
}

StoryDataProvider::FileLists StoryDataProvider::DefaultFileLists() {
    FileLists files;
    for (const char* world : {"fg", "dg"}) {
        // Gives fg1 to fg5 and then, on the second pass, dg1 to dg5. The order counts, since
        // GetLastSelectedStoryData takes the first line that matches.
        for (int i = 1; i <= 5; ++i) {
            const std::string number = std::to_string(i);
            files.storyLines.push_back(std::string("stories/") + world + number + "_storyline.xml");
            files.gameLines.push_back(std::string("games/") + world + number + "_gameline.xml");
        }
        files.moreInfoLines.push_back(std::string("more_info/") + world + "1_moreInfo.xml");
        files.freeDrivingLines.push_back(std::string("free_playing/") + world + "1_freeplayingline.xml");
    }
    return files;
}

StoryDataProvider::StoryDataProvider(FileLists files) : m_files(std::move(files)) {
    ReadLines(m_files.storyLines, storyLines, LineValueCheck::Kind::AsWritten);
    UnlockDefaultStoryDataForAllPlayers();
    ReadLines(m_files.moreInfoLines, moreInfoLines, LineValueCheck::Kind::AsWritten);
    ReadLines(m_files.freeDrivingLines, freeDrivingLines, LineValueCheck::Kind::AsWritten);
    ReadLines(m_files.gameLines, gameLines, LineValueCheck::Kind::GameLine);
    for (const auto& line : gameLines) {
        // Levels are rejected before positions are drawn, so that previousLevel already points at
        // a level with a state when a start position is taken over from it.
        RejectLevelsWithoutState(*line);
        GenerateRandomNumbers(line.get());
        CreateHighscoreFiles(*line);
    }
}

void StoryDataProvider::CreateHighscoreFiles(const StoryData& line) {
    BaseHighScoreDataProvider* tables = BaseHighScoreDataProvider::Instance();
    for (GameDifficulty difficulty = 0; difficulty <= 2; ++difficulty) {
        if (!line.HasHighscoresPerLength()) {
            tables->CheckIfFileExists(line.GetHighscoreFilenameAccordingToDifficulty(difficulty));
            continue;
        }
        for (GameLength length = 0; length <= 2; ++length) {
            tables->CheckIfFileExists(
                line.GetHighscoreFilenameAccordingToDifficultyAndLength(difficulty, length));
        }
    }
}

void StoryDataProvider::CreateBalancingTaskHighscoreXMLFiles() const {
    BaseHighScoreDataProvider* tables = BaseHighScoreDataProvider::Instance();
    for (const auto& line : gameLines) {
        if (!line->HasHighscoresPerBalancingTask()) {
            continue;
        }
        for (const BalancingTaskData& task : BalancingTaskProvider::Instance()->GetTasks()) {
            for (GameDifficulty difficulty = 0; difficulty <= 2; ++difficulty) {
                tables->CheckIfFileExists(
                    line->GetHighscoreFilenameAccordingToDifficultyAndBalancingTaskImageName(difficulty,
                                                                                             task.picture));
            }
        }
    }
}

void StoryDataProvider::ReadLines(const std::vector<std::string>& files,
                                  std::vector<std::unique_ptr<StoryData>>& into, LineValueCheck::Kind kind) {
    for (const std::string& file : files) {
        // A file that cannot be read still adds a line, so a line and its file name keep the same
        // index.
        into.push_back(std::make_unique<StoryData>(file));
        LineValueCheck::Apply(*into.back(), kind);
    }
}

void StoryDataProvider::RejectLevelsWithoutState(StoryData& line) {
    // Runs from the back so that a removal shifts only levels already visited. Testing before the
    // decrement lets the unsigned index stop at 0.
    for (size_t i = line.levels.size(); i-- > 0;) {
        if (!line.levels[i]->state) {
            std::cerr << "content: " << line.fileName << ": level " << line.levels[i]->id
                      << " of a game line has no playable state and is left out" << std::endl;
            line.RemoveLevel(i);
        }
    }
}

StoryData* StoryDataProvider::GetLastSelectedStoryData() const {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (!settings.hasKey("LastSelectedStoryPackage")) {
        return nullptr;
    }
    const int package = settings.getIntegerForKey("LastSelectedStoryPackage", -1);
    for (const auto& line : storyLines) {
        if (line->package == package) {
            return line.get();
        }
    }
    return nullptr;
}

void StoryDataProvider::UnlockDefaultStoryDataForAllPlayers() const {
    for (const auto& line : storyLines) {
        if (line->storyid == 0) {
            line->UnlockStoryID(true);
        }
        if (!line->levels.empty()) {
            for (const auto& profile : PlayerProfileDataProvider::GetInstance()->profiles) {
                line->levels.front()->UnlockLevel(profile->playerId);
            }
        }
    }
}

// A start of 99 is drawn at random, and 100 takes over the last target of the previous level.
// Levels are handled front to back, so that target has already been replaced by then. The
// placeholders are overwritten in place.
void StoryDataProvider::GenerateRandomNumbers(StoryData* line) const {
    if (line == nullptr) {
        return;
    }
    for (const auto& level : line->levels) {
        StateData* state = level->state.get();
        if (state == nullptr) {
            continue;
        }
        const int start = static_cast<int>(state->startPosition);
        if (start == 99) {
            state->startPosition = state->GetRandomPosition();
        } else if (start == 100 && level->previousLevel != nullptr) {
            const StateData* previous = level->previousLevel->state.get();
            state->startPosition = previous != nullptr && !previous->targets.empty()
                                       ? previous->targets.back()->position
                                       : RailroadTriggerPositionNone;
        }
        const int s = static_cast<int>(state->startPosition);
        for (const auto& target : state->targets) {
            const int t = static_cast<int>(target->position);
            int replaced = t;
            if (t == 99) {
                replaced = static_cast<int>(state->GetRandomPosition());
            } else if (t >= 101 && t <= 103) {
                // Targets 101 to 103 are steps from the start position, not from the target
                // before. Forward from 2, target 101 gives (2 + 1) % 3 = 0. Adding 3 and taking
                // the remainder again keeps the result within 0 to 2 when the first remainder is
                // negative.
                const int step = t - 100;
                // Forward walks the A-B-C loop upwards; reversed it walks downwards.
                replaced = state->directionReverse ? ((5 - step - s) % 3 + 3) % 3 : ((s + step) % 3 + 3) % 3;
            }
            target->position = static_cast<RailroadTriggerPosition>(replaced);
        }
    }
}

void StoryDataProvider::GenerateRandomReactionGameLevels(StoryData* line) const {
    if (line == nullptr) {
        return;
    }
    // The vector grows while the loop runs, so an added level is reached in turn and can get its
    // own successor. Three linked levels grow to 51 if each call yields a level, because index 49
    // is the last to add one. If RandomLevel yields nothing for the last level, the size stays and
    // the loop ends.
    for (size_t i = 0; i < 50 && i < line->levels.size(); ++i) {
        LevelData* level = line->levels[i].get();
        if (level->nextLevel != nullptr) {
            continue;
        }
        std::unique_ptr<LevelData> next = LevelData::RandomLevel(level);
        if (!next) {
            continue;
        }
        LevelData* added = next.get();
        line->levels.push_back(std::move(next));
        level->nextLevel = added;
    }
}
