#pragma once

#include "content/ContentTypes.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}
class AnimationData;
class LevelData;
class XMLObject;

// The one place where the game state and the level flow open the scenes that other folders build.
// Each scene installs its entry when it exists; an entry that is not installed writes the scene it
// would open to stdout and opens nothing, so the flow stays traceable before every scene is there.
class SceneRouter {
public:
    enum class StartScene { Download, Intro, StoryHome, StorySelection };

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
    // Build (not run) the scenes the game can start with.
    std::function<engine::Scene*()> createDownloadScene;
    std::function<engine::Scene*()> createIntroScene;
    std::function<engine::Scene*()> createStoryHomeScene;
    std::function<engine::Scene*()> createStorySelectionScene;

    void OpenAnimationScene(LevelData* level, AnimationData* animation) const;
    void OpenExplanationScene(XMLObject* finished, LevelData* level, ExplanationType type) const;
    void OpenLocoSelectionScene(XMLObject* finished, LevelData* level) const;
    void OpenTaskScene(LevelData* level) const;
    void OpenBalancingExplanation(LevelData* level) const;
    void PopToRootScene() const;
    bool HasStartScene(StartScene scene) const { return static_cast<bool>(StartSceneEntry(scene)); }
    // The scene built by its entry; none, with the scene named on stdout, when it is not installed.
    engine::Scene* CreateStartScene(StartScene scene) const;

    static const char* StartSceneName(StartScene scene);
    // Removes every installed entry.
    void Clear();

private:
    SceneRouter() = default;
    const std::function<engine::Scene*()>& StartSceneEntry(StartScene scene) const;
};
