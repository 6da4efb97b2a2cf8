#include "app/ContentListing.h"
#include "app/launch/AnimationScenarioCommands.h"
#include "app/launch/DrivingScenarioCommands.h"
#include "app/launch/FlowScenarioCommands.h"
#include "app/launch/GameScenarioCommands.h"
#include "app/launch/LaunchOptions.h"
#include "app/launch/MenuScenarioCommands.h"
#include "app/launch/PlayerScenarioCommands.h"
#include "app/launch/RailplayApplication.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/StoryDataProvider.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"

#include <filesystem>
#include <iostream>

namespace {

// The packaged content lies beside the program's folder: build/bin/railplay reads build/content.
std::string defaultAssetRoot() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("content") : (exe.parent_path().parent_path() / "content").string();
}

engine::PlatformOptions platformOptions(const LaunchOptions& options, std::string& error) {
    engine::PlatformOptions platform;
    if (!platform.setWindowSize(options.window))
        error = "--window expects WIDTHxHEIGHT, as in 1024x768, not \"" + options.window + "\"";
    platform.headless = options.headless || !options.script.empty();
    platform.frameLimit = options.frames;
    platform.screenshotPath = options.screenshot;
    return platform;
}

int runScript(RailplayApplication& application, const engine::PlatformOptions& platform,
              const std::string& path) {
    std::string error;
    const auto lines = scenario::loadScenarioFile(path, error);
    if (!lines) {
        std::cerr << "railplay: " << error << "\n";
        return 2;
    }
    engine::Harness harness(application, platform);
    if (!harness.isStarted()) {
        std::cerr << "railplay: the game did not start\n";
        return 1;
    }
    scenario::ScenarioRunner runner;
    AddGameScenarioCommands(runner, harness);
    AddMenuScenarioCommands(runner, harness);
    AddPlayerScenarioCommands(runner);
    AddDrivingScenarioCommands(runner, harness, std::filesystem::path(path).parent_path().string());
    AddFlowScenarioCommands(runner, harness, std::filesystem::path(path).parent_path().string());
    AddAnimationScenarioCommands(runner, harness);
    const auto outcome = runner.run(*lines);
    if (!outcome.passed) {
        std::cerr << "railplay: " << path << ": " << outcome.message << "\n";
        return 1;
    }
    std::cout << "railplay: " << path << ": every expectation held (" << lines->size() << " commands, "
              << harness.getFramesStepped() << " frames)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    const std::string error = options.parse(argc, argv);
    if (!error.empty() || options.help) {
        (error.empty() ? std::cout : std::cerr)
            << (error.empty() ? "" : "railplay: " + error + "\n") << LaunchOptions::usage();
        return error.empty() ? 0 : 2;
    }
    if (options.assetsDir.empty())
        options.assetsDir = defaultAssetRoot();

    if (options.listContent) {
        engine::FileUtils::getInstance().setAssetRoot(options.assetsDir);
        ContentListing::Print(std::cout, *StoryDataProvider::Instance());
        return 0;
    }

    std::string platformError;
    const engine::PlatformOptions platform = platformOptions(options, platformError);
    if (!platformError.empty()) {
        std::cerr << "railplay: " << platformError << "\n";
        return 2;
    }
    RailplayApplication application(options);
    if (!options.script.empty())
        return runScript(application, platform, options.script);
    return application.run(platform);
}
