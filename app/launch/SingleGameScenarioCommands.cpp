/*
 * Registers the script commands for rounds of the single games, covering the drive itself, the
 * question after it, the level and turn, and the ranking table. Most of them find nodes by name
 * through the harness or read the shared player state, then compare with the script's arguments.
 * An empty result is success and other text explains the failure. Commands that read the screen
 * first check that the question or table is visible, so that a node left hidden in the tree does
 * not satisfy them.
 */
#include "app/launch/SingleGameScenarioCommands.h"
#include "app/launch/RunningScene.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "driving/cab/DrivingBaseScene.h"
#include "driving/conditions/ReachPositionCondition.h"
#include "driving/controls/SpeedController.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "players/profiles/PlayerProfileData.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// A node counts as shown when it and all its ancestors are visible, since a hidden parent hides
// its children too. Null gives false, so the result of a name search can be passed in directly.
bool IsShown(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

// One frame of a careful child: full drive towards the current stop, full brake on it.
void DriveTowardsTheStop() {
    DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
    if (scene == nullptr || !scene->IsSpeedControlActive() || scene->GetSpeedController() == nullptr) {
        return;
    }
    // The cast gives null when the current condition is not about reaching a position, or when
    // there is none. The lever below then brakes, so the train does not run on without a stop to
    // aim for.
    const auto* stop = dynamic_cast<const ReachPositionCondition*>(scene->GetCurrentCondition());
    const bool onIt = stop != nullptr && scene->IsTriggerOccupied(stop->GetTarget().position);
    // The conditional covers the whole "or": no stop, or standing on it, gives -1, and otherwise
    // the lever goes to 1.
    scene->GetSpeedController()->SetLeverValue(stop == nullptr || onIt ? -1.0f : 1.0f);
}

// Shared by the counting commands. With "ranking rows", 5 and 3 it returns "expected 5 ranking
// rows, found 3"; equal numbers give the empty success result.
CommandResult ExpectCount(const std::string& what, long expected, long found) {
    if (expected == found) {
        return {};
    }
    return "expected " + std::to_string(expected) + " " + what + ", found " + std::to_string(found);
}

} // namespace

void AddSingleGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("answer", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        const std::string& answer = line.words[1];
        if (answer != "yes" && answer != "no") {
            return "expects yes or no";
        }
        // The question must be on screen before the tap, so a button called "yes" or "no"
        // elsewhere cannot stand in for it.
        if (!IsShown(harness.findNodeByName("successfull_balanced"))) {
            return "the balancing question is not shown";
        }
        if (!harness.tapNode(answer)) {
            return "no \"" + answer + "\" button to tap";
        }
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("play-round", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        // The wait's test also does the driving: a call that finds the round unfinished sets the
        // lever and returns false. The round is over when the drive reports its end or when the
        // balancing question appears.
        return waitFor(
            harness, line.words[1],
            [&harness] {
                if (DrivingBaseScene::GetLastResult().ended ||
                    IsShown(harness.findNodeByName("successfull_balanced"))) {
                    return true;
                }
                DriveTowardsTheStop();
                return false;
            },
            [] { return std::string("the round's stops were not all reached"); });
    });
    runner.addCommand("expect-round", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        long expected = 0;
        if (!scenario::parseInteger(line.words[1], expected)) {
            return "expects a level id";
        }
        const RuntimeData* runtime = GOD::Instance()->GetCurrentPlayersRuntimeData();
        const LevelData* level = runtime != nullptr ? runtime->level : nullptr;
        if (level == nullptr || !level->state) {
            return "no game round is being played";
        }
        if (level->id != expected) {
            return "the round is level " + std::to_string(level->id);
        }
        const auto* shown = dynamic_cast<const engine::Label*>(harness.findNodeByName("difficultyText"));
        if (shown == nullptr) {
            return "the task screen shows no difficulty text";
        }
        // The label must match the level's change text, and text must be present exactly when the
        // id is above 1. For level 3 with a text, true == false lets it pass; for level 1 with a
        // text, false == false reports a mismatch.
        if (shown->getString() != level->state->changeText || (expected > 1) == shown->getString().empty()) {
            return "the task screen shows \"" + shown->getString() + "\" for the round's \"" +
                   level->state->changeText + "\"";
        }
        return {};
    });
    runner.addCommand("expect-turn", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        const PlayerProfileData* player = GOD::Instance()->GetCurrentPlayer();
        // Without a current player the name is "nobody", so a script can expect that state by
        // name.
        const std::string name = player != nullptr ? player->name : std::string("nobody");
        return name == line.rest(1) ? "" : "it is the turn of " + name;
    });
    runner.addCommand("expect-tasks", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long expected = 0;
        if (!scenario::parseInteger(line.words[1], expected) || expected < 0) {
            return "expects a task count";
        }
        const long tasks = static_cast<long>(BalancingTaskProvider::Instance()->GetTasks().size());
        return ExpectCount("balancing tasks", expected, tasks);
    });
    runner.addCommand("write-broken-picture", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        std::error_code error;
        // Made absolute first, so that a bare file name also has a parent folder to create.
        const std::filesystem::path file = std::filesystem::absolute(line.rest(1), error);
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary);
        out << "not a picture";
        // Folder errors are not looked at separately: if the folder could not be made, the file
        // does not open and the stream reports it here.
        return out ? "" : "could not write " + file.string();
    });
    runner.addCommand("expect-ranking-rows", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        long expected = 0;
        if (!scenario::parseInteger(line.words[1], expected) || expected < 0) {
            return "expects a row count";
        }
        if (!IsShown(harness.findNodeByName("highscoreTable"))) {
            return "no ranking table is shown";
        }
        long rows = 0;
        // Rows are counted from row1 up to the first missing name, so row1, row2 and row4 would
        // count as 2.
        while (harness.findNodeByName("row" + std::to_string(rows + 1)) != nullptr) {
            ++rows;
        }
        return ExpectCount("ranking rows", expected, rows);
    });
    runner.addCommand("expect-highlighted-row", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        long expected = 0;
        if (!scenario::parseInteger(line.words[1], expected) || expected < 0) {
            return "expects a row number, 0 for none";
        }
        if (!IsShown(harness.findNodeByName("highscoreTable"))) {
            return "no ranking table is shown";
        }
        // Stays 0 when none of the five names is found, which matches the script's 0 for none. If
        // several exist, the highest row number is reported.
        long highlighted = 0;
        for (long row = 1; row <= 5; ++row) {
            if (harness.findNodeByName("highlightedRow" + std::to_string(row)) != nullptr) {
                highlighted = row;
            }
        }
        return ExpectCount("as the highlighted row", expected, highlighted);
    });
}
