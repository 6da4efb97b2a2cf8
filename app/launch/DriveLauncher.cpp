#include "app/launch/DriveLauncher.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"
#include "content/StateTypeRegistry.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool NamesLine(const StoryData& line, const std::string& name) {
    const std::string& file = line.fileName;
    const bool baseName = file.size() > name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0 &&
                          file[file.size() - name.size() - 1] == '/';
    return file == name || baseName || line.storyname == name;
}

// A catalogue line by its file (with or without its folder) or story name, else a line file, kept
// for the process.
StoryData* findLine(const std::string& name, const std::string& folder) {
    StoryDataProvider* catalogue = StoryDataProvider::Instance();
    for (auto* lines : {&catalogue->storyLines, &catalogue->gameLines, &catalogue->moreInfoLines,
                        &catalogue->freeDrivingLines}) {
        for (const auto& line : *lines) {
            if (NamesLine(*line, name)) {
                return line.get();
            }
        }
    }
    static std::vector<std::unique_ptr<StoryData>> fixtures;
    const std::string path = name.front() == '/' ? name : folder + "/" + name;
    if (!engine::FileUtils::getInstance().isAbsoluteFileExist(path)) {
        return nullptr;
    }
    fixtures.push_back(std::make_unique<StoryData>(path));
    return fixtures.back().get();
}

} // namespace

LevelData* PrepareStoryLevel(const std::string& line, long levelId, const std::string& folder,
                             std::string& error) {
    StoryData* story = line.empty() ? nullptr : findLine(line, folder);
    if (story == nullptr) {
        error = "no line \"" + line + "\" in the catalogue or as a file";
        return nullptr;
    }
    for (const auto& candidate : story->levels) {
        if (candidate->id == levelId) {
            GOD* god = GOD::Instance();
            god->InitStoryData(story);
            // A free-driving line is played as free driving, as its menu plays it; the rest as a story.
            const auto& free = StoryDataProvider::Instance()->freeDrivingLines;
            const bool freeDriving = std::any_of(free.begin(), free.end(), [story](const auto& line) { return line.get() == story; });
            god->GetGameSetup()->mode = freeDriving ? 3 : 0;
            return candidate.get();
        }
    }
    error = "line \"" + line + "\" has no level " + std::to_string(levelId);
    return nullptr;
}

std::string OpenDrive(const std::string& line, long levelId, const std::string& folder) {
    std::string error;
    LevelData* level = PrepareStoryLevel(line, levelId, folder, error);
    if (level == nullptr) {
        return error;
    }
    if (!level->state) {
        return "level " + std::to_string(levelId) + " of \"" + line + "\" has no state";
    }
    if (level->state->GetSelectedLocoType() == LocoTypeNone) {
        // No loco was chosen on the way here: drive the first type.
        level->state->selectedLocoType = LocoTypeNorma;
    }
    // What the skipped task screen would have generated for the state.
    level->state->GenerateForTaskScene(GOD::Instance()->GetDifficulty(), GOD::Instance()->GetLength());
    // The same scene the task screen opens for this level.
    engine::Scene* scene = StateTypeRegistry::Instance()->CreateDrivingScene(level->state.get(), level);
    if (scene == nullptr) {
        return "the driving scene could not be built";
    }
    engine::Director::getInstance()->replaceScene(scene);
    return {};
}
