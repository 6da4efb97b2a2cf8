/*
 * Registers commands that feed keys, touches and deletions into the running game, and others that
 * look at its nodes and at the built-in station. The key and hold commands step frames after their
 * input, so the game has run before the next script line; clear-text does not. Handlers that need
 * the harness keep a reference to it, so it has to outlive the registered commands.
 */
#include "app/launch/ParentsScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/launch/StationHost.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/InputMapper.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TextFieldTTF.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// Built on the first call and shared afterwards. Controller buttons are translated to the engine's
// key codes here, so the key command can send them the same way as keyboard keys.
const std::map<std::string, int>& keyCodes() {
    static const std::map<std::string, int> codes = {
        {"escape", SDLK_ESCAPE},
        {"space", SDLK_SPACE},
        {"pad-start", engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_START)},
        {"pad-back", engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_BACK)},
    };
    return codes;
}

// Serves both node checks, with wanted telling them apart. If expect-no-node finds "Play", the
// message reads: a visible node "Play".
CommandResult expectNode(engine::Harness& harness, const ScenarioLine& line, bool wanted) {
    const bool found = harness.findNodeByName(line.words[1]) != nullptr;
    if (found == wanted) {
        return {};
    }
    return std::string(wanted ? "no" : "a") + " visible node \"" + line.words[1] + "\"";
}

} // namespace

void AddParentsScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("key", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        const auto code = keyCodes().find(line.words[1]);
        if (code == keyCodes().end()) {
            return "no key \"" + line.words[1] + "\" (escape, space, pad-start, pad-back)";
        }
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Press and release both go out before the frame is stepped, so no frame runs between
        // them.
        dispatcher->dispatchKey(code->second, true);
        dispatcher->dispatchKey(code->second, false);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("hold", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        double seconds = 0;
        if (!scenario::parseNumber(line.words[2], seconds) || seconds < 0) {
            return "expects hold NAME SECONDS";
        }
        const engine::Node* node = harness.findNodeByName(line.words[1]);
        if (node == nullptr) {
            return "no visible node \"" + line.words[1] + "\"";
        }
        // The middle is taken in the node's own coordinates, (100, 40) for a 200 by 80 node, and
        // then transformed to world coordinates, so the position and scale of the node and its
        // parents are taken into account.
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre =
            node->getNodeToWorldTransform().apply(engine::Vec2(size.width / 2, size.height / 2));
        harness.touchDown(0, centre);
        // Counts 60 frames to the second, rounded: 0.5 gives 30 frames and 0 gives none. The node
        // is not used after this, since the frames may remove it; the release goes to the stored
        // centre.
        if (!harness.stepFrames(static_cast<int>(std::lround(seconds * 60.0)))) {
            return "the game ended";
        }
        harness.touchUp(0, centre);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("clear-text", 0, 0, [](const ScenarioLine&) -> CommandResult {
        engine::TextFieldTTF* field = engine::TextFieldTTF::getAttached();
        if (field == nullptr) {
            return "no text field has the keyboard; tap one first";
        }
        // Ends when the text is empty, so it relies on each deleteBackward call shortening the
        // text.
        while (!field->getString().empty()) {
            field->deleteBackward();
        }
        return {};
    });
    runner.addCommand("expect-node", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return expectNode(harness, line, true);
    });
    runner.addCommand("expect-no-node", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return expectNode(harness, line, false);
    });
    runner.addCommand("expect-speed-at-most", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        long most = 0;
        double seconds = 0;
        if (!scenario::parseInteger(line.words[1], most) || !scenario::parseNumber(line.words[2], seconds) ||
            seconds < 0) {
            return "expects expect-speed-at-most N SECONDS";
        }
        int highest = 0;
        // Every frame of the time, the step the station was last told; the first one above N fails.
        CommandResult waited = waitFor(
            harness, line.words[2],
            [&highest, most] {
                StationHost* host = StationHost::Instance();
                // Without a running station host the step counts as 0.
                highest = std::max(highest, host != nullptr ? host->GetStation().speedStep() : 0);
                return highest > most;
            },
            [] { return CommandResult(); });
        // Checked before the wait's own result, so that a step over the limit is what gets
        // reported. Otherwise whatever waitFor returned is passed on.
        if (highest > most) {
            return "the station was told speed step " + std::to_string(highest);
        }
        return waited;
    });
}
