/*
 * Fills the scenario runner with commands that act on the running driving scene or on the built-in
 * station. A handler checks its words first, looks up the scene or station at the moment it runs,
 * and returns an empty text for success or the reason for failure. Commands that change something
 * then step one frame so the game can react, while the waits hand a condition to waitFor. The
 * scripted hand is the one piece of state kept between commands: it stays scheduled across frames
 * until lever or another child-lever lets it go.
 */
#include "app/launch/DrivingScenarioCommands.h"

#include "app/launch/DriveLauncher.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/launch/RunningScene.h"
#include "app/launch/StationHost.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "driving/cab/DrivingBaseScene.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "link/LocoDataProcessor.h"
#include "station/SimulatedStation.h"

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// Clearing bit 0x20 turns an ASCII small letter into its capital, so "c" (0x63) becomes 'C' (0x43)
// and gives 2. "F" gives -1.
int detectorIndex(const std::string& word) {
    // Refuses the empty word as well as longer ones, so word[0] below exists.
    if (word.size() != 1) {
        return -1;
    }
    const char letter = static_cast<char>(word[0] & ~0x20);
    return letter >= 'A' && letter <= 'E' ? letter - 'A' : -1;
}

// The scripted child of child-lever: once per frame, a lever that waits for neutral (or that the game
// put back to neutral) is brought to neutral and pushed to the value again, as a child does.
struct ChildHand {
    // The lever position to keep, from -1 to 1 as checked by child-lever.
    float value = 0.0f;
    // True while this object is registered with the scheduler; it must change together with that
    // registration.
    bool holding = false;

    // Looks up scene and lever afresh on each call, so no pointer is kept across a scene change.
    // Without a driving scene or a lever it does nothing and tries again next frame.
    void obey() const {
        DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
        SpeedController* lever = scene != nullptr ? scene->GetSpeedController() : nullptr;
        // Two cases need the gesture: the lever waits for neutral, whatever the value, or a value
        // above 0 is wanted but the lever's action is not driving. With 0.6 and the action already
        // kActionDrive, the lever is left alone.
        if (lever != nullptr && (lever->IsHeldUntilNeutral() ||
                                 (value > 0.0f && lever->GetAction() != SpeedController::kActionDrive))) {
            // Neutral has to come first, since a lever held until neutral would not take the new
            // value otherwise. Both moves happen within one frame.
            lever->SetLeverValue(0.0f);
            lever->SetLeverValue(value);
        }
    }
};

// A function static keeps one address for the rest of the run. The scheduler is given that address
// as its target, so registering and unregistering must use this same object.
ChildHand& childHand() {
    static ChildHand hand;
    return hand;
}

// Stops the per-frame gesture. The holding flag makes a call without an active hand do nothing, so
// callers need not check first.
void releaseChildHand() {
    ChildHand& hand = childHand();
    if (hand.holding) {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&hand);
        hand.holding = false;
    }
}

} // namespace

// The two numbers after a command's name bound its argument count, with -1 leaving the upper end
// open, and words[1] is the first argument. The handlers hold harness by reference, so it must
// outlive them; scriptFolder is copied.
void AddDrivingScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                                const std::string& scriptFolder) {
    runner.addCommand("drive", 2, 2, [&harness, scriptFolder](const ScenarioLine& line) -> CommandResult {
        long levelId = 0;
        // The level is parsed before OpenDrive is called, so a malformed number leaves the current
        // scene alone.
        if (!scenario::parseInteger(line.words[2], levelId)) {
            return "expects STORY LEVEL";
        }
        if (std::string error = OpenDrive(line.words[1], levelId, scriptFolder); !error.empty()) {
            return error;
        }
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("lever", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        double value = 0;
        // Both ends are allowed: -1 and 1 pass, 1.5 is refused.
        if (!scenario::parseNumber(line.words[1], value) || value < -1 || value > 1) {
            return "expects a lever value from -1 to 1";
        }
        DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
        if (scene == nullptr || scene->GetSpeedController() == nullptr) {
            return "no driving scene with a lever runs";
        }
        // The hand must go before the new value is set, or it could push its own value again on
        // the next frame. It goes only after the checks above, so a refused lever command leaves
        // it working.
        releaseChildHand();
        scene->GetSpeedController()->SetLeverValue(static_cast<float>(value));
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    // Needs no driving scene yet: the hand can be set up beforehand and starts to act once a scene
    // with a lever runs.
    runner.addCommand("child-lever", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        double value = 0;
        if (!scenario::parseNumber(line.words[1], value) || value < -1 || value > 1) {
            return "expects a lever value from -1 to 1";
        }
        // Unschedules an earlier hand first, so the shared object is never registered twice and
        // the new value replaces the old one.
        releaseChildHand();
        ChildHand& hand = childHand();
        hand.value = static_cast<float>(value);
        hand.holding = true;
        // Before the scenes' own updates, as a hand moves the lever between two frames.
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            &hand, [](float) { childHand().obey(); }, false);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("switch", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        const std::string& way = line.words[1];
        if (way != "forward" && way != "backward") {
            return "expects forward or backward";
        }
        DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
        if (scene == nullptr || scene->GetReverseController() == nullptr) {
            return "no driving scene with a direction switch runs";
        }
        // Only two words got past the check, so anything that is not "forward" is "backward" here.
        scene->GetReverseController()->SetDirection(way == "forward");
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("wait-occupied", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        const int index = detectorIndex(line.words[1]);
        if (index < 0) {
            return "expects a detector A to E";
        }
        return waitFor(
            harness, line.words[2],
            [index] {
                // The cast relies on the enum's values running from 0 to 4 in the order A to E.
                // While no driving scene runs the answer is simply "not yet", so the wait may
                // begin before the drive opens.
                const DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
                return scene != nullptr &&
                       scene->IsTriggerOccupied(static_cast<RailroadTriggerPosition>(index));
            },
            [&line] { return "detector " + line.words[1] + " was not reported occupied"; });
    });
    runner.addCommand("wait-driving", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1],
            [] {
                // Also false while another scene runs, so a script can wait through the change to
                // the driving scene.
                const DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
                return scene != nullptr && scene->IsSpeedControlActive();
            },
            [] { return std::string("the lever was not handed to the child"); });
    });
    runner.addCommand("wait-speed-below", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        double kmh = 0;
        if (!scenario::parseNumber(line.words[1], kmh)) {
            return "expects KMH SECONDS";
        }
        return waitFor(
            harness, line.words[2],
            [kmh] {
                // The comparison is strict: with a limit of 5, exactly 5 km/h keeps waiting and
                // 4.9 ends the wait. A loco that is already slower passes without a frame being
                // stepped.
                const DrivingBaseScene* scene = runningScene<DrivingBaseScene>();
                return scene != nullptr && scene->GetLocoDataProcessor()->getKmh(false) < kmh;
            },
            [&line] { return "the loco did not slow below " + line.words[1] + " km/h"; });
    });
    // Reads the result kept by the class rather than by a scene, so it does not depend on the
    // driving scene still running.
    runner.addCommand("wait-ended", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1], [] { return DrivingBaseScene::GetLastResult().ended; },
            [] { return std::string("the drive did not end"); });
    });
    runner.addCommand("expect-result", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        const DrivingBaseScene::Result& result = DrivingBaseScene::GetLastResult();
        const std::string& wanted = line.words[1];
        if (wanted != "won" && wanted != "lost" && wanted != "none") {
            return "expects won, lost or none";
        }
        // The ended flag is asked first, so an unfinished drive counts as "none" whatever its won
        // flag holds.
        const std::string actual = !result.ended ? "none" : result.won ? "won" : "lost";
        if (actual != wanted) {
            return "the drive is " + actual + (result.reason.empty() ? "" : " (\"" + result.reason + "\")");
        }
        if (line.words.size() > 2) {
            // The optional second argument is a localization key, not the text itself. It is
            // translated before comparing, so a script does not depend on the language in use.
            const std::string reason = Localization::Instance()->Localize(line.words[2]);
            if (result.reason != reason) {
                return "lost with \"" + result.reason + "\", not \"" + reason + "\"";
            }
        }
        return {};
    });
    runner.addCommand("station", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        StationHost* host = StationHost::Instance();
        if (host == nullptr) {
            return "no built-in station runs (start with --simulate)";
        }
        if (line.words[1] == "silent") {
            double seconds = 0;
            if (!scenario::parseNumber(line.words[2], seconds) || seconds < 0) {
                return "expects station silent SECONDS";
            }
            host->GetStation().goSilent(seconds);
            return harness.stepFrames(1) ? "" : "the game ended";
        }
        if (line.words[1] == "layout") {
            std::string name = line.words[2];
            // Searching from position 0 tests only for a prefix, so "layout3" and "3" both select
            // id 3.
            if (name.rfind("layout", 0) == 0) {
                name = name.substr(6);
            }
            long id = 0;
            std::string error;
            // When the number cannot be parsed, SetLayout is not called and error stays empty; the
            // message then leaves out the colon and the detail.
            if (!scenario::parseInteger(name, id) || !host->SetLayout(static_cast<int>(id), error)) {
                return "no layout \"" + line.words[2] + "\"" + (error.empty() ? "" : ": " + error);
            }
            return harness.stepFrames(1) ? "" : "the game ended";
        }
        return "expects station silent SECONDS or station layout NAME";
    });
    runner.addCommand("expect-command", 2, 2, [](const ScenarioLine& line) -> CommandResult {
        long step = 0;
        if (line.words[1] != "speed" || !scenario::parseInteger(line.words[2], step)) {
            return "expects expect-command speed N";
        }
        StationHost* host = StationHost::Instance();
        if (host == nullptr) {
            return "no built-in station runs (start with --simulate)";
        }
        // Compares the step at this moment without waiting, so a script must leave time for a
        // lever move to reach the station.
        const int received = host->GetStation().speedStep();
        return received == step ? "" : "the station was last told speed step " + std::to_string(received);
    });
}
