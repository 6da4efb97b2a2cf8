/*
 * Registers script commands that drive the menus through the game's own singletons, so a script
 * changes and reads the same state as the screens do. Each handler returns an empty result when
 * its step succeeded and a message when it did not. The profile command signs a player in, and the
 * lock checks then read that player's state. The harness is captured by reference in
 * open-world-choice and has to outlive the registered commands.
 */
#include "app/launch/MenuScenarioCommands.h"

#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/Harness.h"
#include "menus/frame/ScreenNarration.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <memory>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// A story or game line by the name its file gives it.
const StoryData* FindLine(const std::string& name) {
    // Story lines are searched before game lines, so a name found in both gives the story line.
    // The catalogue keeps ownership of the result.
    const StoryDataProvider* catalogue = StoryDataProvider::Instance();
    for (const auto* list : {&catalogue->storyLines, &catalogue->gameLines}) {
        for (const auto& line : *list) {
            if (line->storyname == name) {
                return line.get();
            }
        }
    }
    return nullptr;
}

CommandResult ExpectLock(const ScenarioLine& line, bool unlocked) {
    const StoryData* story = FindLine(line.words[1]);
    if (story == nullptr) {
        return "no story or game line is called \"" + line.words[1] + "\"";
    }
    if (story->IsStoryIDUnlocked() == unlocked) {
        return {};
    }
    // Reached on a mismatch, so the actual state is the opposite of the wanted one:
    // expect-unlocked, with unlocked true, reports "locked".
    return "\"" + line.words[1] + "\" is " + (unlocked ? "locked" : "unlocked") + " for the signed-in player";
}

} // namespace

void AddMenuScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("open-world-choice", 0, 0, [&harness](const ScenarioLine&) -> CommandResult {
        engine::Scene* scene =
            SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::StorySelection);
        if (scene == nullptr) {
            return "the world choice is not part of this build";
        }
        engine::Director::getInstance()->replaceScene(scene);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("profile", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        auto profile = std::make_unique<PlayerProfileData>();
        // The command takes one word or more, and rest(1) reads from the first of them on, so a
        // name may consist of several words.
        profile->name = line.rest(1);
        // Ownership of the profile goes into the call, so the steps below work on the returned
        // pointer. A null result leaves the command before anyone is signed in.
        PlayerProfileData* saved =
            PlayerProfileDataProvider::GetInstance()->saveNewPlayerProfile(std::move(profile));
        if (saved == nullptr) {
            return "the profile could not be saved";
        }
        StoryDataProvider::Instance()->UnlockDefaultStoryDataForAllPlayers();
        GOD::Instance()->SignInPlayer(saved);
        saved->SetAsLastSignedInPlayer();
        return {};
    });
    runner.addCommand("expect-unlocked", 1, 1,
                      [](const ScenarioLine& line) -> CommandResult { return ExpectLock(line, true); });
    runner.addCommand("expect-locked", 1, 1,
                      [](const ScenarioLine& line) -> CommandResult { return ExpectLock(line, false); });
    runner.addCommand("expect-setting", 2, -1, [](const ScenarioLine& line) -> CommandResult {
        const engine::UserDefault& settings = engine::UserDefault::getInstance();
        // Tested before reading, so that a missing key gets its own message and is not compared as
        // if it were a stored value.
        if (!settings.hasKey(line.words[1])) {
            return "no setting \"" + line.words[1] + "\"";
        }
        const std::string value = settings.getStringForKey(line.words[1]);
        // The comparison is between texts, not numbers: a stored "1" does not match an expected
        // "1.0".
        return value == line.rest(2) ? "" : "\"" + line.words[1] + "\" is \"" + value + "\"";
    });
    runner.addCommand("expect-spoken", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        const std::string& spoken = ScreenNarration::SpokenClip();
        if (spoken != line.words[1]) {
            return spoken.empty() ? "the screen speaks nothing" : "the screen speaks \"" + spoken + "\"";
        }
        // Heard only when the content has it in the game's language.
        return engine::FileUtils::getInstance().fullPathForFilename(spoken).empty()
                   ? "\"" + spoken + "\" is not in the content"
                   : "";
    });
}
