/*
 * Turns the command line into one run: help, version, content listing, tour, script or a normal
 * game, tested in that order. Scripts and tours meet in runLines, which starts a harness around
 * the application, registers the command groups and then runs the parsed lines. Bad options and an
 * unreadable script give exit code 2, a failed script or tour gives 1, and a normal game passes on
 * its own result. The application takes the options in its constructor, so the assets and data
 * folders have to be settled before it is built.
 */
#include "app/ContentListing.h"
#include "app/Games.h"
#include "app/launch/AnimationScenarioCommands.h"
#include "app/launch/BagAndMazeScenarioCommands.h"
#include "app/launch/ContentRoot.h"
#include "app/launch/DetectiveScenarioCommands.h"
#include "app/launch/DownloadScenarioCommands.h"
#include "app/launch/DrivingScenarioCommands.h"
#include "app/launch/FlowScenarioCommands.h"
#include "app/launch/GameScenarioCommands.h"
#include "app/launch/LaunchOptions.h"
#include "app/launch/MenuScenarioCommands.h"
#include "app/launch/ParkGameScenarioCommands.h"
#include "app/launch/ParentsScenarioCommands.h"
#include "app/launch/PlayerScenarioCommands.h"
#include "app/launch/RailplayApplication.h"
#include "app/launch/ReactionScenarioCommands.h"
#include "app/launch/SingleGameScenarioCommands.h"
#include "app/launch/Tour.h"
#include "app/launch/TrainSetScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"
#include "content/StoryDataProvider.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "link/EmergencyStop.h"
#include "railplay/Product.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// A bad window size is reported through `error` while the other fields are still filled in, so the
// caller must look at `error` before using the result.
engine::PlatformOptions platformOptions(const LaunchOptions& options, std::string& error) {
    engine::PlatformOptions platform;
    if (!platform.setWindowSize(options.window))
        error = "--window expects WIDTHxHEIGHT, as in 1024x768, not \"" + options.window + "\"";
    // A script or a tour makes the run headless even when the headless option itself is off.
    platform.headless = options.headless || !options.script.empty() || !options.tour.empty();
    platform.fullscreen = options.fullscreen;
    // Virtual time only with the built-in station, which is stepped in it; a station outside the
    // process answers in real time, and a faster clock would time its answers out.
    platform.realTimeFrames = platform.headless && !options.simulate;
    platform.frameLimit = options.frames;
    platform.screenshotPath = options.screenshot;
    return platform;
}

// Runs scenario lines against a started game; a tour adds its screenshot command first.
int runLines(RailplayApplication& application, const engine::PlatformOptions& platform,
             const std::vector<scenario::ScenarioLine>& lines, const std::string& name,
             const std::string& lineFolder, const Tour* tour) {
    // Declared before the runner, so it is destroyed after it: the command handlers may hold
    // references to the harness and must not outlive it.
    engine::Harness harness(application, platform);
    if (!harness.isStarted()) {
        std::cerr << "railplay: the game did not start\n";
        return 1;
    }
    scenario::ScenarioRunner runner;
    // All groups share one table and must be registered before the run, since a line with an
    // unknown name fails. If two groups use the same name, the one added later replaces the
    // earlier one.
    AddGameScenarioCommands(runner, harness);
    AddMenuScenarioCommands(runner, harness);
    AddPlayerScenarioCommands(runner);
    AddDrivingScenarioCommands(runner, harness, lineFolder);
    AddFlowScenarioCommands(runner, harness, lineFolder);
    AddAnimationScenarioCommands(runner, harness);
    AddDownloadScenarioCommands(runner, harness);
    AddReactionScenarioCommands(runner, harness);
    AddParkGameScenarioCommands(runner, harness, lineFolder);
    AddBagAndMazeScenarioCommands(runner, harness);
    AddDetectiveScenarioCommands(runner, harness);
    AddSingleGameScenarioCommands(runner, harness);
    AddParentsScenarioCommands(runner, harness);
    AddTrainSetScenarioCommands(runner, harness);
    if (tour != nullptr) {
        // A tour whose folder cannot be made stops here, before its first command has run.
        if (const std::string error = tour->addCommands(runner, harness); !error.empty()) {
            std::cerr << "railplay: " << error << "\n";
            return 1;
        }
    }
    const auto outcome = runner.run(lines);
    if (!outcome.passed) {
        std::cerr << "railplay: " << name << ": " << outcome.message << "\n";
        return 1;
    }
    // Comments and blank lines were dropped during parsing, so the number of lines is the number
    // of commands.
    std::cout << "railplay: " << name << ": every expectation held (" << lines.size() << " commands, "
              << harness.getFramesStepped() << " frames)\n";
    return 0;
}

int runScript(RailplayApplication& application, const engine::PlatformOptions& platform,
              const std::string& path) {
    std::string error;
    const auto lines = scenario::loadScenarioFile(path, error);
    if (!lines) {
        std::cerr << "railplay: " << error << "\n";
        return 2;
    }
    // The command groups that take a folder get the script's own; for a bare file name such as
    // "walk.txt" it is empty.
    return runLines(application, platform, *lines, path, std::filesystem::path(path).parent_path().string(),
                    nullptr);
}

// The tour starts as on a new device: without --data-dir its settings and profiles go to a fresh
// temporary folder that is removed afterwards, so the player's own data is never touched.
int runTour(LaunchOptions options, const engine::PlatformOptions& platform) {
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "railplay-tour-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the name of the folder it made.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "railplay: no temporary folder for the tour's data\n";
            return 1;
        }
        scratch = pattern;
        // `options` is this function's own copy, so the temporary folder does not show up in the
        // caller's options.
        options.dataDir = pattern;
    }
    const Tour tour(options.tour);
    int result = 0;
    {
        // The inner block ends the application's life before the folder is removed, so it cannot
        // still be using files there while they are deleted.
        RailplayApplication application(options);
        result = runLines(application, platform, scenario::parseScenario(Tour::script()), "tour", "", &tour);
    }
    // `scratch` stays empty when a data folder was given, so a folder the player named is not
    // removed.
    if (!scratch.empty()) {
        // Passing an error code keeps a failed removal from throwing, and the tour's result stands
        // whatever happens here.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    if (result == 0)
        std::cout << "railplay: tour screenshots in " << options.tour << "\n";
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // Whatever ends the game, the loco it drives must not run on with nobody at the controls.
    EmergencyStop::InstallCrashHandlers();
    LaunchOptions options;
    const std::string error = options.parse(argc, argv);
    // Both cases print the usage text. Help that was asked for goes to standard output with exit
    // code 0; a parse error goes to the error stream, message first, with exit code 2.
    if (!error.empty() || options.help) {
        (error.empty() ? std::cout : std::cerr)
            << (error.empty() ? "" : "railplay: " + error + "\n") << LaunchOptions::usage();
        return error.empty() ? 0 : 2;
    }
    if (options.version) {
        std::cout << "railplay (" << railplay::kProductName << ") " << railplay::kVersion << "\n";
        return 0;
    }
    // Has to be settled before the listing and the application below, as both are handed this
    // folder. If the program's folder is not known, the relative name "content" is used.
    if (options.assetsDir.empty()) {
        const std::filesystem::path programFolder = ContentRoot::ProgramFolder();
        options.assetsDir = programFolder.empty() ? "content" : ContentRoot::BesideProgram(programFolder);
    }

    // The listing ends before any platform or application is set up. The asset root is set first,
    // so that it is in place when the story provider is asked for its content.
    if (options.listContent) {
        engine::FileUtils::getInstance().setAssetRoot(options.assetsDir);
        RegisterGames();
        ContentListing::Print(std::cout, *StoryDataProvider::Instance());
        return 0;
    }

    std::string platformError;
    const engine::PlatformOptions platform = platformOptions(options, platformError);
    if (!platformError.empty()) {
        std::cerr << "railplay: " << platformError << "\n";
        return 2;
    }
    // Tested before the script, so a tour wins when both are given. It also has to come before the
    // application below, because runTour builds its own with a different data folder.
    if (!options.tour.empty())
        return runTour(options, platform);
    RailplayApplication application(options);
    if (!options.script.empty())
        return runScript(application, platform, options.script);
    return application.run(platform);
}
