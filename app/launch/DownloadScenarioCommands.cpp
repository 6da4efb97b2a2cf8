#include "app/launch/DownloadScenarioCommands.h"

#include "download/DownloadCommonScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

DownloadCommonScene* runningDownloadScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* download = dynamic_cast<DownloadCommonScene*>(child)) {
            return download;
        }
    }
    return nullptr;
}

// The download has settled once it handed over to the next scene or waits for a retry.
bool downloadSettled() {
    const engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr || director->isInTransition()) {
        return false;
    }
    const DownloadCommonScene* download = runningDownloadScene();
    return download == nullptr || download->GetRetryMenu() != nullptr;
}

} // namespace

void AddDownloadScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    // Virtual time would run far ahead of a transfer, so frames are stepped a little apart in real
    // time until the download has handed over or offers its retry.
    runner.addCommand("wait-download", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        double seconds = 0;
        if (!scenario::parseNumber(line.words[1], seconds) || seconds < 0) {
            return "expects seconds, not \"" + line.words[1] + "\"";
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!downloadSettled()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return "the download still runs";
            }
            if (!harness.stepFrames(1)) {
                return "the game ended";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    });
}
