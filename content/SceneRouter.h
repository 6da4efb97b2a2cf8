#pragma once

#include "content/records/ContentTypes.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Scene;
}
class AnimationData;
class LevelData;
class XMLObject;

// What a scene factory may need to build its scene; each scene reads the fields it takes.
struct SceneRequest {
    LevelData* level = nullptr;
    AnimationData* animation = nullptr;
    bool pushed = false;           // an animation as a sequence of its own (the trade-fair demo)
    XMLObject* finished = nullptr; // the step the explanation or loco choice follows
    ExplanationType explanation = -1;
    std::string reason{}; // the localisation key of a lost drive's reason; braced so {level} warns of nothing
};

// The one place where the game state, the level flow and the menus open the scenes that other
// folders build. Each folder registers a factory per scene it builds, once, under the scene's key;
// the router decides how a scene is shown (replaced, pushed, faded). A scene that nobody registered
// is named on stdout and nothing opens, so the flow stays traceable in a partial build.
class SceneRouter {
public:
    enum class SceneKey {
        // The scenes the game can start with.
        Download,
        Intro,
        StoryHome,
        StorySelection,
        // Menus the header buttons and the menus of other folders open.
        SelectProfile,
        About,
        ParentsCorner, // set-up for a parent: station, train set, speed cap, language, volumes
        NewProfile,
        MultiplayerPlayerSelection,
        LocoSelection, // the single games' loco choice
        BalancingTaskSelection,
        HighscoreChooseDifficulty,
        // The choices a story sequence's buttons lead to.
        LevelSelection,
        GameSelection,
        // The steps of a level.
        Animation,
        Explanation,
        LevelLocoSelection, // the story's loco choice before a level's state
        Task,
        BalancingExplanation,
        Loading,
        // The result screens of a drive.
        DrivingWin,
        DrivingLost,
        TryItAgain,
        EndValuation
    };

    using SceneFactory = std::function<engine::Scene*(const SceneRequest& request)>;
    // Records the single player's result of the game just ended in its ranking table; true when it
    // was a new high score and the ranking has been opened.
    using HighscoreRecorder = std::function<bool(LevelData* level)>;

    static SceneRouter* Instance();

    // A second factory for a key is a programming error: it stops the program at start-up with a
    // message, rather than one silently replacing the other.
    void Register(SceneKey key, SceneFactory factory);
    bool IsRegistered(SceneKey key) const { return m_factories.count(key) != 0; }
    void SetHighscoreRecorder(HighscoreRecorder recorder);
    // How the flow goes back to the first scene of the stack: the director's pop to root, unless a
    // test watches it.
    void SetRootReturn(std::function<void()> rootReturn) { m_rootReturn = std::move(rootReturn); }

    // The scene built (not run) by its factory; none, with the scene named on stdout, when no
    // factory is registered.
    engine::Scene* CreateScene(SceneKey key, const SceneRequest& request = {}) const;

    // The level flow: replace the running scene by the animation (fade of its transition duration
    // when above 0), or push it as a sequence of its own.
    void OpenAnimationScene(LevelData* level, AnimationData* animation) const;
    void PushAnimationScene(LevelData* level, AnimationData* animation) const;
    // The explanation or the story's loco choice; when it closes, the level goes on after finished.
    void OpenExplanationScene(XMLObject* finished, LevelData* level, ExplanationType type) const;
    void OpenLocoSelectionScene(XMLObject* finished, LevelData* level) const;
    // Replace the running scene, fading 0.5 s, by the task scene or the balancing explanation.
    void OpenTaskScene(LevelData* level) const;
    void OpenBalancingExplanation(LevelData* level) const;
    // Replace the running driving scene, without transition, by its result screen.
    void OpenDrivingWinScene(LevelData* level) const;
    void OpenDrivingLostScene(LevelData* level, const std::string& reason) const;
    void OpenDrivingPracticeTryItAgain(LevelData* level, const std::string& reason) const;
    // A game's end screen with the players' final scores.
    void OpenDrivingPracticeEndValuationScreen(LevelData* level) const;
    // Back to the first scene of the stack, the home the line was started from.
    void PopToRootScene() const;
    // Back to the root and the root replaced, fading 0.5 s: the scene is then the bottom of the
    // stack, so the menu and world buttons of the scenes above it come back to it.
    void OpenAsRoot(SceneKey key, const SceneRequest& request = {}) const;
    // Back to the root, the root replaced by the story home, the selection menu pushed on top.
    void OpenSelectionMenuOverStoryHome(SceneKey menu) const;
    // False, with the level named on stdout, when no recorder is set.
    bool RecordSinglePlayerHighscore(LevelData* level) const;

    // Shows a scene as the first one, or in place of the running one or above it, fading when the
    // duration is above 0.
    static void Present(engine::Scene* scene, float fadeSeconds, bool push);
    static const char* SceneName(SceneKey key);
    // Removes every factory and the recorder (tests).
    void Clear();

private:
    SceneRouter() = default;
    void Replace(SceneKey key, const SceneRequest& request, float fadeSeconds = 0.0f) const;

    std::map<SceneKey, SceneFactory> m_factories;
    HighscoreRecorder m_highscoreRecorder;
    std::function<void()> m_rootReturn;
};
