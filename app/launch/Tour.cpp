/*
 * Holds a scripted walk through the game's screens and supplies the command that photographs them.
 * The script is plain text for the scenario runner, one command to a line, and it relies on
 * commands registered elsewhere, such as play-round and reaction-answer, as well as on "shot" from
 * addCommands. So addCommands has to succeed on the same runner before the script is run. The
 * pictures go into the tour's folder, named after the word that follows "shot".
 */
#include "app/launch/Tour.h"

#include "engine/testing/Harness.h"

#include <filesystem>

// Every screen's captions are checked after its shot (expect-readable): at least 14 points high and
// standing out from what lies behind them.
const char* Tour::script() {
    // The lines build on each other, so removing or moving one can break later ones. The first
    // drive keeps the lever at 1 past B to reach the lost screen; the second sets it to -1 once B
    // is occupied and reaches the win screen. Likewise the balancing round is played twice,
    // answered yes and then no, to show both outcomes. A "station layout" line holds for the
    // drives after it until the next one: 2 serves fg4 and fg5, 3 serves dg4 and dg5, and 0
    // follows them.
    return R"(wait-connected 5
wait-scene IntroScene 2
frames 2
shot IntroScene
expect-readable
tap btn_ok_normal.png
wait-scene Menu_StorySelectionScene 2
shot Menu_StorySelectionScene
expect-readable
tap btn_zaridevazu_selected.png
wait-scene Menu_InstructionRailScene 2
shot Menu_InstructionRailScene
expect-readable
tap btn_ok_normal.png
wait-scene Menu_CreateNewProfile 2
tap name
type Mia
expect-text Mia
shot Menu_CreateNewProfile
expect-readable
tap play
wait-scene Menu_StoryHomeScene 2
seconds 1
shot Menu_StoryHomeScene
expect-readable
tap stories
wait-scene Menu_LevelSelectionScene 2
shot Menu_LevelSelectionScene
expect-readable
tap scenen
wait-scene Menu_LevelDetailSelectionScene 2
shot Menu_LevelDetailSelectionScene
expect-readable
tap back
wait-scene Menu_LevelSelectionScene 2
tap story_fg1
wait-scene LoadingScene 2
shot LoadingScene
expect-readable
wait-animation 0 1 start 5
seconds 2.5
shot AnimationScene
expect-readable
tap skip
wait-scene ExplanationScene 5
shot ExplanationScene
expect-readable
tap btn_ok_normal.png
wait-scene LocoSelectionScene 3
shot LocoSelectionScene
expect-readable
tap Schnecki
wait-scene TaskScene 3
seconds 1
shot TaskScene
expect-readable
wait-at-start 60
tap start
wait-scene DrivingScene 3
wait-driving 60
lever 1
wait-occupied B 30
shot DrivingScene
expect-readable
tap trainset_panel
frames 2
shot TrainSetPanel
expect-readable
tap trainset_panel
wait-scene DrivingLostScene 10
shot DrivingLostScene
expect-readable
tap btn_ok_normal.png
wait-scene LocoSelectionScene 3
tap Schnecki
wait-scene TaskScene 3
wait-at-start 60
tap start
wait-scene DrivingScene 3
wait-driving 60
lever 1
wait-occupied B 30
lever -1
wait-speed-below 1 3
wait-scene DrivingWinScene 3
seconds 2
shot DrivingWinScene
expect-readable
tap btn_ok_normal.png
wait-animation 0 1 end 5
wait-animation 0 2 start 20
drive dg2_story 2
wait-scene DrivingBagScene 3
seconds 1
tap btn_ok_normal.png
bag-drive 120
drag-code wrong
seconds 1
shot DragBagsViewController
expect-readable
enter-code
shot DragBagsViewController_checked
expect-readable
drive dg3_story 2
wait-scene DrivingLabyrinthScene 3
wait-driving 60
chase-leg 120
maze-step right 10
shot LabyrinthViewController
expect-readable
drive fg3_story 3
wait-driving 60
reaction-answer 12
shot DrivingReactionScene
expect-readable
station layout 2
drive fg4_story 2
wait-driving 30
tap btn_ok
switch forward
lever 1
seconds 2
lever -1
wait-speed-below 1 5
seconds 1
expect-trainset clear popups
shot DrivingMemoryScene
expect-readable
drive fg5_story 2
wait-driving 30
seconds 8
shot DrivingPassengerScene
expect-readable
station layout 3
start-level dg4_story 2
wait-scene LocoSelectionScene 30
tap ICE
wait-scene TaskScene 3
wait-at-start 60
tap start
wait-scene DrivingCluedoScene 3
wait-driving 60
wait-station 5
frames 1
expect-trainset clear popups
shot CluedoStationViewController
expect-readable
ask 1
shot CluedoSpeechBubble
expect-readable
tap btn_ok_normal.png
seconds 1
shot NoteViewController
expect-readable
tap suspected
seconds 1
expect-trainset clear popups
shot NoteViewController_suspected
expect-readable
start-level dg5_story 2
wait-scene LocoSelectionScene 30
tap ICE
wait-scene TaskScene 3
wait-at-start 60
tap start
wait-scene DrivingShellGameScene 3
wait-driving 60
lever 1
wait-occupied D 30
lever -1
wait-speed-below 1 3
wait-question 5
shot DrivingShellGameScene
expect-readable
station layout 0
setting siplayer0fg2_game1 true
open-world-choice
wait-scene Menu_StorySelectionScene 2
tap btn_zaridevazu_selected.png
wait-scene Menu_InstructionRailScene 2
tap btn_ok_normal.png
wait-scene Menu_StoryHomeScene 2
tap games
wait-scene Menu_GameSelectionScene 2
shot Menu_GameSelectionScene
expect-readable
tap game_fg2
wait-scene Menu_GameModeSelectionScene 2
shot Menu_GameModeSelectionScene
expect-readable
tap solo
wait-scene Menu_LocoSelectionScene 2
tap Norma
wait-scene Menu_ChooseDifficultyScene 2
shot Menu_ChooseDifficultyScene
expect-readable
tap hard
wait-scene Menu_BalancingTaskSelection 2
frames 2
shot Menu_BalancingTaskSelection
expect-readable
tap task0
wait-scene BalancingExplanation 10
frames 2
shot BalancingExplanation
expect-readable
wait-at-start 60
tap btn_ok_normal.png
wait-scene TaskScene 5
wait-at-start 60
tap start
wait-scene DrivingBalanceScene 3
wait-driving 60
play-round 120
frames 2
expect-trainset clear popups
shot DrivingBalanceScene
expect-readable
answer yes
wait-scene DrivingPractice_ValuationScreen 5
seconds 2
shot DrivingPractice_ValuationScreen
expect-readable
tap btn_ok_normal.png
wait-scene BalancingExplanation 10
wait-at-start 60
tap btn_ok_normal.png
wait-scene TaskScene 5
wait-at-start 60
tap start
wait-scene DrivingBalanceScene 3
wait-driving 60
play-round 120
answer no
wait-scene DrivingPractice_TryItAgain 5
shot DrivingPractice_TryItAgain
expect-readable
tap btn_ok_normal.png
wait-scene DrivingPractice_EndValuationScreen 5
shot DrivingPractice_EndValuationScreen
expect-readable
touch 512 384
wait-scene Menu_HighscoreScene 5
frames 2
shot Menu_HighscoreScene
expect-readable
tap btn_ok_normal.png
wait-scene Menu_StoryHomeScene 5
tap games
wait-scene Menu_GameSelectionScene 2
tap game_fg2
wait-scene Menu_GameModeSelectionScene 2
tap ranking
wait-scene Highscore_ChooseDifficultyScene 2
shot Highscore_ChooseDifficultyScene
expect-readable
tap hard
wait-scene Highscore_BalancingTaskSelection 2
frames 2
shot Highscore_BalancingTaskSelection
expect-readable
tap task0
wait-scene HighscoreScene 2
frames 2
shot HighscoreScene
expect-readable
open-world-choice
wait-scene Menu_StorySelectionScene 2
tap btn_TomAnna_selected.png
wait-scene Menu_InstructionRailScene 2
tap btn_ok_normal.png
wait-scene Menu_StoryHomeScene 2
seconds 1
shot Menu_StoryHomeScene_detective
expect-readable
tap stories
wait-scene Menu_LevelSelectionScene 2
shot Menu_LevelSelectionScene_detective
expect-readable
open-menu Menu_SelectProfile
wait-scene Menu_SelectProfile 2
frames 2
shot Menu_SelectProfile
expect-readable
)";
}

// Returns an empty string on success and otherwise the reason. When the folder cannot be made it
// returns before registering, so "shot" is then unknown to this runner. The command keeps a
// reference to the harness, which must therefore outlive the runner's use of it.
std::string Tour::addCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) const {
    // With an error code the call reports trouble through it instead of throwing a filesystem
    // error. Missing parent folders are created as well, and a folder that already exists is not
    // an error, so a tour can be repeated into the same place.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return "cannot make the tour folder " + m_folder + ": " + error.message();
    // Copied so that the command owns its folder name. Capturing the member would capture this
    // object instead, and the command could then be called after the tour is gone.
    const std::string folder = m_folder;
    runner.addCommand(
        "shot", 1, 1, [&harness, folder](const scenario::ScenarioLine& line) -> scenario::CommandResult {
            // With the folder "out", the line "shot TaskScene" gives out/TaskScene.png. Two shots
            // with the same word would share one path, which is why the script adds endings such
            // as _checked or _detective when it photographs a screen again in another state.
            const std::string file = (std::filesystem::path(folder) / (line.words[1] + ".png")).string();
            // A picture that could not be saved fails its script line and names the file, so the
            // gap shows up at the shot itself.
            return harness.saveScreenshot(file) ? "" : "could not write " + file;
        });
    return {};
}
