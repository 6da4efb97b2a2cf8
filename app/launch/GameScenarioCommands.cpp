/*
 * Adds the general script commands and supplies waitFor, the polling loop that the other command
 * sets share. Input commands turn names, captions or coordinates into touches on the harness,
 * while checks read the running scene's node tree. Scenes are identified by the class names of the
 * running scene and its direct children. Handlers return an empty text for success, and anything
 * else is the message for a failed line.
 */
#include "app/launch/GameScenarioCommands.h"

#include "app/launch/CaptionReadability.h"
#include "app/launch/NodeClassName.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/Harness.h"
#include "link/Network.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// A scene is usually a plain container whose one layer is the screen's class, so both count.
std::vector<std::string> runningSceneClasses() {
    std::vector<std::string> names;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return names;
    names.push_back(nodeClassName(*scene));
    for (const engine::Node* child : scene->getChildren())
        names.push_back(nodeClassName(*child));
    return names;
}

// During a transition no name matches, so wait-scene keeps waiting until the change is complete
// and later commands do not act on a half-shown screen.
bool sceneIs(const std::string& wanted) {
    if (engine::Director::getInstance()->isInTransition())
        return false;
    for (const auto& name : runningSceneClasses())
        if (name == wanted)
            return true;
    return false;
}

// Joins the names with slashes, scene first, as in "A/B" for a scene A holding a layer B. Used in
// failure messages.
std::string describeScene() {
    std::string text;
    for (const auto& name : runningSceneClasses())
        text += (text.empty() ? "" : "/") + name;
    return text.empty() ? "no scene" : text;
}

// Searches depth first and returns the first label whose whole text matches. A hidden node ends
// the search of its branch, because its children are not shown either, even if they are marked
// visible themselves.
const engine::Label* findVisibleLabel(const engine::Node& node, const std::string& text) {
    if (!node.isVisible())
        return nullptr;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->getString() == text)
        return label;
    for (const engine::Node* child : node.getChildren())
        if (const engine::Label* found = findVisibleLabel(*child, text))
            return found;
    return nullptr;
}

// Same walk as findVisibleLabel, but the text may stand anywhere in the caption: "3 km" is found
// in "13 km/h".
const engine::Label* findVisibleLabelWith(const engine::Node& node, const std::string& part) {
    if (!node.isVisible())
        return nullptr;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node);
        label && label->getString().find(part) != std::string::npos)
        return label;
    for (const engine::Node* child : node.getChildren())
        if (const engine::Label* found = findVisibleLabelWith(*child, part))
            return found;
    return nullptr;
}

// A node name wins over a caption, so a label that shows the same text as some node's name is not
// reached through this.
const engine::Node* findByNameOrCaption(engine::Harness& harness, const std::string& name) {
    if (const engine::Node* named = harness.findNodeByName(name))
        return named;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? findVisibleLabel(*scene, name) : nullptr;
}

// Takes the middle in the node's own coordinates and transforms it, so the position and scale of
// its parents count. A 200 by 80 node starts from (100, 40).
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(engine::Vec2(size.width / 2, size.height / 2));
}

// Reads words[first] and words[first + 1] unchecked, so the command's minimum argument count must
// cover both. The point is written only when both numbers parse.
bool readPoint(const ScenarioLine& line, size_t first, engine::Vec2& point) {
    double x = 0, y = 0;
    if (!scenario::parseNumber(line.words[first], x) || !scenario::parseNumber(line.words[first + 1], y))
        return false;
    point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

} // namespace

// Asks done() before stepping, so a condition that already holds costs no frame. Stepping may
// replace the running scene, so done() should look up what it needs on every call instead of
// keeping pointers.
CommandResult waitFor(engine::Harness& harness, const std::string& seconds, const std::function<bool()>& done,
                      const std::function<std::string()>& failure) {
    double limit = 0;
    if (!scenario::parseNumber(seconds, limit) || limit < 0)
        return "expects seconds, not \"" + seconds + "\"";
    // Virtual time runs at 60 frames a second: 2 seconds give 120 frames and up to 121 checks, the
    // first before any step. A limit of 0 still checks once.
    const long frames = std::lround(limit * 60.0);
    for (long i = 0; i <= frames; ++i) {
        if (done())
            return {};
        if (!harness.stepFrames(1))
            return "the game ended";
    }
    return failure();
}

// The handlers keep harness by reference, so it must live for as long as the runner may call them.
void AddGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("frames", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        long count = 0;
        if (!scenario::parseInteger(line.words[1], count) || count < 0)
            return "expects a frame count";
        return harness.stepFrames(static_cast<int>(count)) ? "" : "the game ended";
    });
    runner.addCommand("seconds", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        double seconds = 0;
        if (!scenario::parseNumber(line.words[1], seconds) || seconds < 0)
            return "expects seconds";
        return harness.stepSeconds(static_cast<float>(seconds)) ? "" : "the game ended";
    });
    runner.addCommand("tap", 1, -1, [&harness](const ScenarioLine& line) -> CommandResult {
        // Takes the rest of the line rather than one word, so captions with spaces can be tapped.
        const std::string name = line.rest(1);
        const engine::Node* node = findByNameOrCaption(harness, name);
        if (node == nullptr)
            return "no visible node or caption \"" + name + "\" in " + describeScene();
        // The tap goes to a point, not to the node itself, so the game handles it like a touch
        // there.
        harness.tap(worldCentre(*node));
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("touch", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        engine::Vec2 point;
        if (!readPoint(line, 1, point))
            return "expects X Y";
        harness.tap(point);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("drag", 5, 5, [&harness](const ScenarioLine& line) -> CommandResult {
        engine::Vec2 from, to;
        double seconds = 0;
        if (!readPoint(line, 1, from) || !readPoint(line, 3, to) ||
            !scenario::parseNumber(line.words[5], seconds) || seconds < 0)
            return "expects X1 Y1 X2 Y2 SECONDS";
        // At least one step, so a drag of 0 seconds still moves and does not divide by zero below.
        // Half a second gives 30 steps.
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
        harness.touchDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            if (!harness.stepFrames(1))
                return "the game ended";
            // Runs from 1/steps to exactly 1, so the last move lands on the end point. From x 100
            // to x 400 in 30 steps, step 15 is at 250.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            harness.touchMove(0, engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        // Lifts the finger where the last move ended; the frame after it lets the game handle the
        // release.
        harness.touchUp(0, to);
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("expect-scene", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        return sceneIs(line.words[1]) ? "" : "the running scene is " + describeScene();
    });
    runner.addCommand("wait-scene", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        // Copied, so the condition owns its text while frames are stepped.
        const std::string wanted = line.words[1];
        return waitFor(
            harness, line.words[2], [wanted] { return sceneIs(wanted); },
            [] { return "still " + describeScene(); });
    });
    runner.addCommand("expect-text", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        const std::string text = line.rest(1);
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The whole caption must match; expect-text-part accepts a fragment.
        return scene && findVisibleLabel(*scene, text) ? "" : "no visible label shows \"" + text + "\"";
    });
    runner.addCommand("expect-text-part", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        const std::string text = line.rest(1);
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && findVisibleLabelWith(*scene, text) ? ""
                                                           : "no visible label contains \"" + text + "\"";
    });
    runner.addCommand("expect-readable", 0, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        double minimum = 14.0;
        // The argument is optional, so its presence is checked before it is read; without it the
        // minimum stays at 14 points.
        if (line.words.size() > 1 && !scenario::parseNumber(line.words[1], minimum))
            return "expects a size in points";
        return CaptionReadability::check(harness, static_cast<float>(minimum), describeScene());
    });
    runner.addCommand("screenshot", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return harness.saveScreenshot(line.words[1]) ? "" : "could not write " + line.words[1];
    });
    runner.addCommand("setting", 2, -1, [](const ScenarioLine& line) -> CommandResult {
        engine::UserDefault& settings = engine::UserDefault::getInstance();
        // The first argument is the key and everything after it the value, so values may contain
        // spaces.
        settings.setStringForKey(line.words[1], line.rest(2));
        // Saves at once, so a failed write shows up on this line of the script.
        return settings.flush() ? "" : "the settings could not be saved";
    });
    runner.addCommand("wait-connected", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        CommandResult result = waitFor(
            harness, line.words[1], [] { return Network::Instance().isConnectedWithLoco(); },
            [] { return std::string("the command station did not answer"); });
        // The link connects between frames; one more frame lets the scenes see it.
        if (result.empty() && !harness.stepFrames(1))
            result = "the game ended";
        return result;
    });
    // Passes at once if there is no connection to begin with, so a script that tests a loss should
    // wait for the connection first.
    runner.addCommand("wait-disconnected", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1], [] { return !Network::Instance().isConnectedWithLoco(); },
            [] { return std::string("the command station still answers"); });
    });
}
