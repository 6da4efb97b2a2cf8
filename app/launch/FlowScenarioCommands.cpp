/*
 * Adds the commands that start a level at its loading screen and wait for the computer to bring
 * the loco to the start. The first prepares the story level and replaces the running scene; the
 * second watches that scene's children through waitFor. Both depend on the flow scenes being known
 * to the router, which is arranged before the commands are added.
 */
#include "app/launch/FlowScenarioCommands.h"

#include "app/launch/DriveLauncher.h"
#include "app/launch/GameScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/LevelData.h"
#include "content/SceneRouter.h"
#include "driving/FlowScenes.h"
#include "driving/balancing/BalancingExplanation.h"
#include "driving/flow/TaskScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <optional>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// The screens on which the computer brings the loco to the start: the task screen and the
// balancing explanation. Empty when neither runs; else whether the computer drive still runs.
std::optional<bool> computerDriveRuns() {
    // Looks only at the scene's direct children, and the first task screen or balancing
    // explanation decides. A null computer drive on it is reported as false, meaning no drive is
    // running any more.
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return std::nullopt;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* task = dynamic_cast<TaskScene*>(child)) {
            return task->GetComputerDrive() != nullptr;
        }
        if (auto* balancing = dynamic_cast<BalancingExplanation*>(child)) {
            return balancing->GetComputerDrive() != nullptr;
        }
    }
    return std::nullopt;
}

} // namespace

void AddFlowScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                             const std::string& scriptFolder) {
    // The Task key stands for the whole group: if it is registered, the router is left as it is.
    if (!SceneRouter::Instance()->IsRegistered(SceneRouter::SceneKey::Task)) {
        RegisterFlowScenes();
    }
    runner.addCommand("start-level", 2, 2,
                      [&harness, scriptFolder](const ScenarioLine& line) -> CommandResult {
                          long levelId = 0;
                          if (!scenario::parseInteger(line.words[2], levelId)) {
                              return "expects LINEFILE LEVEL";
                          }
                          std::string error;
                          // Preparing also makes the line the current story, so it must succeed
                          // before the loading scene is built.
                          LevelData* level = PrepareStoryLevel(line.words[1], levelId, scriptFolder, error);
                          if (level == nullptr) {
                              return error;
                          }
                          engine::Scene* loading = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Loading, {level});
                          if (loading == nullptr) {
                              return "the loading screen could not be built";
                          }
                          engine::Director::getInstance()->replaceScene(loading);
                          return harness.stepFrames(1) ? "" : "the game ended";
                      });
    runner.addCommand("wait-at-start", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        // Tests whether the optional holds anything, not the bool inside. A contained false, with
        // the loco already at the start, therefore goes on and passes at once.
        if (!computerDriveRuns()) {
            return "no task screen or balancing explanation runs";
        }
        return waitFor(
            harness, line.words[1],
            [] {
                // Both parts are needed: leaving the screen empties the optional and must not
                // count as arrival, and dereferencing an empty one is undefined.
                const std::optional<bool> runs = computerDriveRuns();
                return runs && !*runs;
            },
            [] { return std::string("the computer has not brought the loco to the start"); });
    });
}
