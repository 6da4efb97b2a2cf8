#pragma once

#include "content/records/ContentTypes.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}
class AnimationData;
class LevelData;
class StateData;
class XMLObject;

// The one place where the game state and the level flow open the scenes that other folders build.
// Each scene installs its entry when it exists; an entry that is not installed writes the scene it
// would open to stdout and opens nothing, so the flow stays traceable before every scene is there.
class SceneRouter {
public:
    enum class StartScene { Download, Intro, StoryHome, StorySelection };
    // Menus the header buttons and the menus of other folders open.
    enum class MenuScene {
        SelectProfile,
        About,
        NewProfile,
        MultiplayerPlayerSelection,
        LocoSelection,
        BalancingTaskSelection,
        HighscoreChooseDifficulty
    };
    // Choices a story sequence's buttons lead to.
    enum class SelectionMenu { LevelSelection, GameSelection };

    static SceneRouter* Instance();

    // Replace the running scene by the animation (fade of its transition duration when above 0).
    std::function<void(LevelData* level, AnimationData* animation)> openAnimationScene;
    // Show the explanation or the loco selection; when it closes the level flow continues after
    // the step that had finished (finished is handed back to LevelData::GoToNextState).
    std::function<void(XMLObject* finished, LevelData* level, ExplanationType type)> openExplanationScene;
    std::function<void(XMLObject* finished, LevelData* level)> openLocoSelectionScene;
    // Replace the running scene, fading 0.5 s, by the task scene or the balancing explanation.
    std::function<void(LevelData* level)> openTaskScene;
    std::function<void(LevelData* level)> openBalancingExplanation;
    // Pop every scene above the root menu.
    std::function<void()> popToRootScene;
    // Build (not run) the scenes the game can start with: the scene's own entry when it has one,
    // else the catch-all entry, which may answer none.
    std::function<engine::Scene*(StartScene scene)> createStartScene;
    std::function<engine::Scene*()> createDownloadScene;
    std::function<engine::Scene*()> createIntroScene;
    std::function<engine::Scene*()> createStoryHomeScene;
    std::function<engine::Scene*()> createStorySelectionScene;
    // Build (not run) one of those menus (the profile editor for a new profile, the player choice
    // of a multiplayer game, the loco choice of a single game).
    std::function<engine::Scene*(MenuScene scene)> createMenuScene;
    // Build (not run) the loading scene of a level; the menus push it to start a story or a game.
    std::function<engine::Scene*(LevelData* level)> createLoadingScene;
    // Push the animation as a sequence of its own (the trade-fair demo): its menu without the level
    // flow's buttons, a fade of its transition duration when above 0.
    std::function<void(LevelData* level, AnimationData* animation)> pushAnimationScene;
    // Replace the running driving scene, without transition, by its result screen: the story's win
    // and lost screens, or a game's valuation (stopping time, time left) and try-again screens.
    std::function<void(LevelData* level)> openDrivingWinScene;
    std::function<void(LevelData* level, const std::string& reason)> openDrivingLostScene;
    std::function<void(LevelData* level, const std::string& reason)> openDrivingPracticeTryItAgain;
    // Replace the running scene by a game's end screen with the players' final scores.
    std::function<void(LevelData* level)> openDrivingPracticeEndValuationScreen;
    // Records the single player's result of the game just ended in the story's high-score file;
    // true when it was a new high score and the high-score menu has been opened.
    std::function<bool(LevelData* level)> recordSinglePlayerHighscore;
    // Back to the root scene, the root replaced by the story home, the selection menu pushed on top.
    std::function<void(SelectionMenu menu)> openSelectionMenuOverStoryHome;

    void OpenAnimationScene(LevelData* level, AnimationData* animation) const;
    void OpenExplanationScene(XMLObject* finished, LevelData* level, ExplanationType type) const;
    void OpenLocoSelectionScene(XMLObject* finished, LevelData* level) const;
    void OpenTaskScene(LevelData* level) const;
    void OpenBalancingExplanation(LevelData* level) const;
    void PopToRootScene() const;
    bool HasStartScene(StartScene scene) const { return static_cast<bool>(StartSceneEntry(scene)); }
    // The scene built by its entry; none, with the scene named on stdout, when nothing built it.
    engine::Scene* CreateStartScene(StartScene scene) const;
    engine::Scene* CreateMenuScene(MenuScene scene) const;
    // The loading scene built by its entry; none, with the level named on stdout, when nothing built it.
    engine::Scene* CreateLoadingScene(LevelData* level) const;
    void PushAnimationScene(LevelData* level, AnimationData* animation) const;
    void OpenDrivingWinScene(LevelData* level) const;
    void OpenDrivingLostScene(LevelData* level, const std::string& reason) const;
    void OpenDrivingPracticeTryItAgain(LevelData* level, const std::string& reason) const;
    void OpenDrivingPracticeEndValuationScreen(LevelData* level) const;
    // False, with the level named on stdout, when no high-score keeper is installed.
    bool RecordSinglePlayerHighscore(LevelData* level) const;
    void OpenSelectionMenuOverStoryHome(SelectionMenu menu) const;

    static const char* StartSceneName(StartScene scene);
    static const char* MenuSceneName(MenuScene scene);
    static const char* SelectionMenuName(SelectionMenu menu);
    // Removes every installed entry.
    void Clear();

private:
    SceneRouter() = default;
    const std::function<engine::Scene*()>& StartSceneEntry(StartScene scene) const;
};
