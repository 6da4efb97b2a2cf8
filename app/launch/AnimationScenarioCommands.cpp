/*
 * Adds two script commands for the story sequences. Both name a sequence by story line, level and
 * kind, and FindSequence resolves these words to pointers into the catalogue. "animation" makes
 * the story current and opens the sequence; "wait-animation" steps frames until the running scene
 * shows exactly that one. An empty result means success, other text says what went wrong.
 */
#include "app/launch/AnimationScenarioCommands.h"

#include "animation/AnimationScene.h"
#include "animation/AnimationScenes.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <string>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// Pointers into the catalogue, which keeps ownership. They are all set once FindSequence has
// returned an empty result; after a failure some may still be null.
struct Sequence {
    StoryData* line = nullptr;
    LevelData* level = nullptr;
    AnimationData* animation = nullptr;
};

// STORY is the line's place in the story catalogue (0 to 4 park, 5 to 9 detective), LEVEL the level's
// id, KIND "start" or "end"; the result names what could not be found.
CommandResult FindSequence(const ScenarioLine& line, Sequence& found) {
    long story = 0;
    long levelId = 0;
    // words[0] is the command itself, so the arguments start at 1.
    if (!scenario::parseInteger(line.words[1], story) || !scenario::parseInteger(line.words[2], levelId)) {
        return "expects STORY LEVEL start|end";
    }
    const std::string& kind = line.words[3];
    if (kind != "start" && kind != "end") {
        return "expects start or end, not \"" + kind + "\"";
    }
    const auto& lines = StoryDataProvider::Instance()->storyLines;
    // Checked before the cast to size_t, which would turn a negative number into a huge index.
    if (story < 0 || story >= static_cast<long>(lines.size())) {
        return "no story line " + line.words[1];
    }
    found.line = lines[static_cast<size_t>(story)].get();
    // Levels are matched by id, not by place in the list; if an id occurred twice, the last one
    // would win.
    for (const auto& level : found.line->levels) {
        if (level->id == levelId) {
            found.level = level.get();
        }
    }
    if (found.level == nullptr) {
        return "story line " + line.words[1] + " has no level " + line.words[2];
    }
    // Either animation may be missing from a level, which is reported rather than passed on as
    // null.
    found.animation = kind == "start" ? found.level->startAnimation.get() : found.level->endAnimation.get();
    if (found.animation == nullptr) {
        return "level " + line.words[2] + " has no " + kind + " animation";
    }
    return {};
}

// Compares level and animation by address, which works because both sides point to the same
// catalogue objects. During a scene transition the answer is no, even if the right sequence is
// already the running one.
bool IsRunning(const Sequence& sequence) {
    engine::Director* director = engine::Director::getInstance();
    const AnimationScene* layer = AnimationScene::GetAnimationLayer(director->getRunningScene());
    return !director->isInTransition() && layer != nullptr && layer->GetLevelData() == sequence.level &&
           layer->GetAnimationData() == sequence.animation;
}

} // namespace

void AddAnimationScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("animation", 3, 3, [&harness](const ScenarioLine& line) -> CommandResult {
        Sequence sequence;
        CommandResult problem = FindSequence(line, sequence);
        if (!problem.empty()) {
            return problem;
        }
        // The level flow that follows the sequence needs the story as the current one.
        if (!SceneRouter::Instance()->IsRegistered(SceneRouter::SceneKey::Animation)) {
            // Registered on demand and only if the key is still free, so the command also works in
            // a run that has not set up the animation scenes.
            RegisterAnimationScenes();
        }
        GOD::Instance()->InitStoryData(sequence.line);
        GOD::Instance()->GetGameSetup()->mode = 0;
        SceneRouter::Instance()->OpenAnimationScene(sequence.level, sequence.animation);
        // One frame is stepped so that the scene change can take effect before the next script
        // line.
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("wait-animation", 4, 4, [&harness](const ScenarioLine& line) -> CommandResult {
        Sequence sequence;
        CommandResult problem = FindSequence(line, sequence);
        if (!problem.empty()) {
            return problem;
        }
        double seconds = 0;
        if (!scenario::parseNumber(line.words[4], seconds) || seconds < 0) {
            return "expects seconds, not \"" + line.words[4] + "\"";
        }
        // Time is counted in frames at 60 per second: 2.5 seconds become 150 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        // The sequence is captured by reference, which holds because stepUntil finishes before
        // this command returns.
        return harness.stepUntil([&sequence] { return IsRunning(sequence); }, frames)
                   ? ""
                   : "the " + line.words[3] + " animation of level " + line.words[2] + " did not run";
    });
}
