#include "app/launch/FlowScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "driving/FlowScenes.h"
#include "driving/scenes/TaskScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"

#include <memory>
#include <vector>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

TaskScene* runningTaskScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* task = dynamic_cast<TaskScene*>(child)) {
            return task;
        }
    }
    return nullptr;
}

// The lines read from files beside the script, kept for the whole run.
std::vector<std::unique_ptr<StoryData>>& lineFiles() {
    static std::vector<std::unique_ptr<StoryData>> lines;
    return lines;
}

} // namespace

void AddFlowScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                             const std::string& scriptFolder) {
    RegisterFlowScenes();
    runner.addCommand("start-level", 2, 2,
                      [&harness, scriptFolder](const ScenarioLine& line) -> CommandResult {
                          long levelId = 0;
                          if (!scenario::parseInteger(line.words[2], levelId)) {
                              return "expects LINEFILE LEVEL";
                          }
                          const std::string path = scriptFolder + "/" + line.words[1];
                          if (!engine::FileUtils::getInstance().isAbsoluteFileExist(path)) {
                              return "no line file \"" + line.words[1] + "\" beside the script";
                          }
                          lineFiles().push_back(std::make_unique<StoryData>(path));
                          StoryData* story = lineFiles().back().get();
                          LevelData* level = nullptr;
                          for (const auto& candidate : story->levels) {
                              if (candidate->id == levelId) {
                                  level = candidate.get();
                              }
                          }
                          if (level == nullptr) {
                              return "line \"" + line.words[1] + "\" has no level " + line.words[2];
                          }
                          GOD* god = GOD::Instance();
                          god->InitStoryData(story);
                          god->GetGameSetup()->mode = 0;
                          engine::Scene* loading = SceneRouter::Instance()->CreateLoadingScene(level);
                          if (loading == nullptr) {
                              return "the loading screen could not be built";
                          }
                          engine::Director::getInstance()->replaceScene(loading);
                          return harness.stepFrames(1) ? "" : "the game ended";
                      });
    runner.addCommand("wait-at-start", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        if (runningTaskScene() == nullptr) {
            return "no task screen runs";
        }
        return waitFor(
            harness, line.words[1],
            [] {
                const TaskScene* task = runningTaskScene();
                return task != nullptr && task->GetComputerDrive() == nullptr;
            },
            [] { return std::string("the computer has not brought the loco to the start"); });
    });
}
