/*
 * Registers the script commands that operate a running reaction drive and check its state. A
 * command looks up the scene on the director's running scene, reads the condition object for the
 * active tasks, and works the lever or the button panel directly. Control then goes back to the
 * harness, which steps frames so that the game can react. An empty result means success; other
 * text is the reason the script line failed. The scene is looked up afresh by each command, and
 * reaction-answer does so again for each frame, because stepping can end the drive.
 */
#include "app/launch/ReactionScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "driving/controls/SpeedController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/StarCountViewController.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "games/park/reaction/DrivingReactionCondition.h"
#include "games/park/reaction/DrivingReactionScene.h"
#include "games/park/reaction/ReactionButtonViewController.h"
#include "games/park/reaction/ReactionCrankButton.h"
#include "games/park/reaction/ReactionGearButton.h"

#include <cmath>
#include <map>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;
using Target = DrivingReactionCondition::Target;

// Degrees the crank turns per frame when a script or the scripted child works it.
constexpr float kCrankStepDegrees = 15.0f;
// The lever the scripted child drives at between tasks: slow enough to stop at a station in time.
constexpr float kCruiseLever = 0.5f;

// Looks through the direct children of the running scene and returns the first that is a reaction
// drive. Null covers both no running scene and a scene of another kind, so callers must test it
// before use.
DrivingReactionScene* runningReactionScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* reaction = dynamic_cast<DrivingReactionScene*>(child)) {
            return reaction;
        }
    }
    return nullptr;
}

// Translates a script word into the condition's task. On an unknown word it returns false and
// leaves the output as it was, so callers must not use the task after a false result. A new task
// word belongs in this map and also in the usage texts of the commands below, which spell out the
// list by hand.
bool taskOf(const std::string& name, Target& task) {
    static const std::map<std::string, Target> tasks = {
        {"station", DrivingReactionCondition::ReachTrigger},
        {"full-stop", DrivingReactionCondition::FullBreak},
        {"button", DrivingReactionCondition::Buttons},
        {"top-speed", DrivingReactionCondition::MaximumSpeed},
        {"start-off", DrivingReactionCondition::DriveFurther}};
    const auto found = tasks.find(name);
    if (found == tasks.end()) {
        return false;
    }
    task = found->second;
    return true;
}

// A missing scene or a missing condition counts as not active. So "expect-task button idle" also
// passes when no reaction drive runs, and wait-task can start polling before the drive has opened.
bool isActive(Target task) {
    const DrivingReactionScene* scene = runningReactionScene();
    const DrivingReactionCondition* condition = scene != nullptr ? scene->GetReactionCondition() : nullptr;
    return condition != nullptr && condition->IsTaskActive(task);
}

// One frame of a child who answers every task: works the lit control, brakes for a full stop and in
// a station's stop window, gives full drive for top speed and for starting off, else cruises.
void AnswerTasks(DrivingReactionScene& scene, int frame) {
    // While the drive has not yet handed over the lever, nothing is answered, the button panel
    // included.
    const DrivingReactionCondition* condition = scene.GetReactionCondition();
    SpeedController* lever = scene.GetSpeedController();
    if (condition == nullptr || lever == nullptr || !scene.IsSpeedControlActive()) {
        return;
    }
    if (condition->IsTaskActive(DrivingReactionCondition::Buttons)) {
        ReactionButtonViewController* panel = scene.GetButtonPanel();
        switch (panel->GetActiveButton()) {
        case ReactionButtonViewController::Simple:
            panel->PressSimpleButton();
            break;
        case ReactionButtonViewController::Gear:
            // The gear is flipped on frames 0, 10, 20 and so on. It rests for ten frames in each
            // position instead of being switched back and forth on successive frames.
            if (frame % 10 == 0) {
                panel->GetGearButton()->SetUp(!panel->GetGearButton()->IsUp());
            }
            break;
        case ReactionButtonViewController::Crank:
            // At 15 degrees a frame, a full turn of the crank takes 24 frames.
            panel->GetCrankButton()->Turn(kCrankStepDegrees);
            break;
        case ReactionButtonViewController::None:
            break;
        }
    }
    // An active station task alone does not brake the train, since it must first reach the
    // station. The visible precision view marks the moment to stop; until then the lever stays at
    // cruise unless another task changes it.
    const bool stopWindow = condition->IsTaskActive(DrivingReactionCondition::ReachTrigger) &&
                            scene.GetPrecisionViewController()->isVisible();
    float value = kCruiseLever;
    // Braking is tested first, so it wins if a full stop and a full-drive task are active
    // together. The button task has no part in this choice: a button can be worked and the lever
    // set in the same frame.
    if (condition->IsTaskActive(DrivingReactionCondition::FullBreak) || stopWindow) {
        value = -1.0f;
    } else if (condition->IsTaskActive(DrivingReactionCondition::MaximumSpeed) ||
               condition->IsTaskActive(DrivingReactionCondition::DriveFurther)) {
        value = 1.0f;
    }
    lever->SetLeverValue(value);
}

} // namespace

void AddReactionScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    // The first argument names the control; the optional second one, the direction or the degrees,
    // is read only when present.
    runner.addCommand("reaction-button", 1, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        DrivingReactionScene* scene = runningReactionScene();
        if (scene == nullptr) {
            return "no reaction drive runs";
        }
        ReactionButtonViewController* panel = scene->GetButtonPanel();
        const std::string& control = line.words[1];
        const std::string way = line.words.size() > 2 ? line.words[2] : std::string();
        const auto offered = [panel](ReactionButtonViewController::Button button) {
            return panel->IsAvailable(button);
        };
        // A control that the panel lacks is refused before anything is pressed, so the script gets
        // a clear reason. Misspelt controls pass this test and end at the usage text at the
        // bottom.
        if ((control == "lever" && !offered(ReactionButtonViewController::Gear)) ||
            (control == "crank" && !offered(ReactionButtonViewController::Crank)) ||
            (control == "push" && !offered(ReactionButtonViewController::Simple))) {
            return "this drive's panel has no " + control;
        }
        if (control == "push" && way.empty()) {
            panel->PressSimpleButton();
            return harness.stepFrames(2) ? "" : "the game ended";
        }
        if (control == "lever" && (way == "up" || way == "down")) {
            panel->GetGearButton()->SetUp(way == "up");
            return harness.stepFrames(1) ? "" : "the game ended";
        }
        double degrees = 0;
        if (control == "crank" && scenario::parseNumber(way, degrees)) {
            // Turned a step a frame, as a hand would.
            const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / kCrankStepDegrees));
            for (int i = 0; i < steps; ++i) {
                panel->GetCrankButton()->Turn(static_cast<float>(degrees) / static_cast<float>(steps));
                if (!harness.stepFrames(1)) {
                    return "the game ended";
                }
            }
            return "";
        }
        return "expects push, lever up, lever down or crank DEGREES";
    });
    runner.addCommand("expect-task", 2, 2, [](const ScenarioLine& line) -> CommandResult {
        Target task{};
        if (!taskOf(line.words[1], task) || (line.words[2] != "active" && line.words[2] != "idle")) {
            return "expects station|full-stop|button|top-speed|start-off active|idle";
        }
        // Compares two truth values, so one line serves both words: with "idle" the right side is
        // false, and the check passes when the task is not active.
        const bool active = isActive(task);
        return active == (line.words[2] == "active")
                   ? ""
                   : "the " + line.words[1] + " task is " + (active ? "active" : "idle");
    });
    runner.addCommand("wait-task", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        Target task{};
        if (!taskOf(line.words[1], task)) {
            return "expects station|full-stop|button|top-speed|start-off SECONDS";
        }
        // The test looks up the running scene anew on each call, so a drive that opens or closes
        // during the wait is noticed.
        return waitFor(
            harness, line.words[2], [task] { return isActive(task); },
            [&line] { return "no " + line.words[1] + " task started"; });
    });
    runner.addCommand("expect-stars", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long stars = 0;
        if (!scenario::parseInteger(line.words[1], stars)) {
            return "expects a number of stars";
        }
        const DrivingReactionScene* scene = runningReactionScene();
        if (scene == nullptr) {
            return "no reaction drive runs";
        }
        // Reads the star view of the drive, so the check covers what the player is shown.
        const int shown = scene->GetStarCount()->getStars();
        return shown == stars ? "" : "the star count shows " + std::to_string(shown);
    });
    runner.addCommand("expect-attempts", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long attempts = 0;
        if (!scenario::parseInteger(line.words[1], attempts)) {
            return "expects a number of attempts";
        }
        // Attempts come from the current player's runtime data, not from the scene, so this check
        // does not need a running drive.
        const RuntimeData* runtime = GOD::Instance()->GetCurrentPlayersRuntimeData();
        if (runtime == nullptr) {
            return "the current player has no results";
        }
        return runtime->GetAttemptsLeft() == attempts
                   ? ""
                   : "the current player has " + std::to_string(runtime->GetAttemptsLeft()) +
                         " attempts left";
    });
    runner.addCommand("reaction-answer", 1, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        double seconds = 0;
        if (!scenario::parseNumber(line.words[1], seconds) || seconds < 0) {
            return "expects SECONDS [TASK]";
        }
        // With a task named, the child stops at the moment that task starts, before answering it.
        Target until{};
        const bool waiting = line.words.size() > 2;
        if (waiting && !taskOf(line.words[2], until)) {
            return "expects station|full-stop|button|top-speed|start-off after the seconds";
        }
        // Seconds become frames at 60 to the second: 12 gives 720 and 0.5 gives 30. With 0 the
        // loop is skipped, which succeeds without a named task and fails with one.
        const long frames = std::lround(seconds * 60.0);
        for (long frame = 0; frame < frames; ++frame) {
            // Fetched again for each frame, because the step at the end of the loop may have
            // replaced the scene and a kept pointer would then be stale.
            DrivingReactionScene* scene = runningReactionScene();
            if (scene == nullptr) {
                // The drive has ended: its result screen runs.
                return waiting ? "the drive ended before a " + line.words[2] + " task" : "";
            }
            // Tested before answering, so the script finds the named task still untouched and can
            // check or work it itself.
            if (waiting && isActive(until)) {
                return "";
            }
            AnswerTasks(*scene, static_cast<int>(frame));
            if (!harness.stepFrames(1)) {
                return "the game ended";
            }
        }
        return waiting ? "no " + line.words[2] + " task started" : "";
    });
}
