/*
 * Turns a wish to open a scene into calls on the engine's director. The level-flow methods pack
 * their arguments into a SceneRequest, CreateScene hands it to the factory registered under the
 * key, and Present starts, replaces or pushes what comes back. A null scene means that nothing was
 * built, and Present then leaves the screen as it is. The factories, the recorder and the root
 * return live in the single shared instance, so they have to be registered before the flow first
 * asks for a scene.
 */
#include "content/SceneRouter.h"

#include "content/AnimationData.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr float kTaskFadeSeconds = 0.5f;
constexpr float kMenuFadeSeconds = 0.5f;

// Starts with a blank so that it can be appended straight to a scene name: level 3 of a story
// named Alps gives ` (level 3 of "Alps")`. Without a level the text is empty, and a level without
// a story shows an empty name between the quotes.
std::string DescribeLevel(const LevelData* level) {
    if (level == nullptr) {
        return std::string();
    }
    std::string line = level->story != nullptr ? level->story->storyname : std::string();
    return " (level " + std::to_string(level->id) + " of \"" + line + "\")";
}

} // namespace

SceneRouter* SceneRouter::Instance() {
    // Created on the first call, so code that registers during static initialisation finds a
    // finished router whatever order the files are initialised in.
    static SceneRouter instance;
    return &instance;
}

void SceneRouter::Register(SceneKey key, SceneFactory factory) {
    // emplace keeps an existing entry and discards the new one, so without this check a second
    // factory would vanish without a sign.
    if (IsRegistered(key)) {
        std::cerr << "scene router: " << SceneName(key) << " is registered twice" << std::endl;
        std::abort();
    }
    m_factories.emplace(key, std::move(factory));
}

void SceneRouter::SetHighscoreRecorder(HighscoreRecorder recorder) {
    // An empty std::function counts as not set, so after Clear a recorder can be set again.
    if (m_highscoreRecorder) {
        std::cerr << "scene router: the high-score recorder is set twice" << std::endl;
        std::abort();
    }
    m_highscoreRecorder = std::move(recorder);
}

// The result is null when no factory is registered and also when the factory itself returns null,
// so callers have to handle both alike.
engine::Scene* SceneRouter::CreateScene(SceneKey key, const SceneRequest& request) const {
    auto found = m_factories.find(key);
    if (found == m_factories.end()) {
        std::cout << "scene: " << SceneName(key) << DescribeLevel(request.level) << std::endl;
        return nullptr;
    }
    return found->second(request);
}

void SceneRouter::Present(engine::Scene* scene, float fadeSeconds, bool push) {
    if (scene == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // The director has no scene to replace or cover at launch, so the first one is run directly;
    // fadeSeconds and push have no effect on it.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
        return;
    }
    // The fade is a scene that wraps the target, and it is the wrapper that gets pushed or swapped
    // in. A duration of 0 or less passes the target on unwrapped.
    engine::Scene* shown = fadeSeconds > 0.0f ? engine::TransitionFade::create(fadeSeconds, scene) : scene;
    if (push) {
        director->pushScene(shown);
    } else {
        director->replaceScene(shown);
    }
}

void SceneRouter::Replace(SceneKey key, const SceneRequest& request, float fadeSeconds) const {
    Present(CreateScene(key, request), fadeSeconds, false);
}

// A null animation still reaches the factory in the request; it only means that there is no
// duration to read, so the change happens without a fade.
void SceneRouter::OpenAnimationScene(LevelData* level, AnimationData* animation) const {
    SceneRequest request;
    request.level = level;
    request.animation = animation;
    Present(CreateScene(SceneKey::Animation, request),
            animation != nullptr ? animation->transitionDuration : 0.0f, false);
}

void SceneRouter::PushAnimationScene(LevelData* level, AnimationData* animation) const {
    SceneRequest request;
    request.level = level;
    request.animation = animation;
    // Tells the built scene that it lies on top of another one. The flag has to agree with the
    // push argument given to Present below.
    request.pushed = true;
    Present(CreateScene(SceneKey::Animation, request),
            animation != nullptr ? animation->transitionDuration : 0.0f, true);
}

void SceneRouter::OpenExplanationScene(XMLObject* finished, LevelData* level, ExplanationType type) const {
    SceneRequest request;
    request.level = level;
    request.finished = finished;
    request.explanation = type;
    Replace(SceneKey::Explanation, request);
}

void SceneRouter::OpenLocoSelectionScene(XMLObject* finished, LevelData* level) const {
    SceneRequest request;
    request.level = level;
    request.finished = finished;
    Replace(SceneKey::LevelLocoSelection, request);
}

void SceneRouter::OpenTaskScene(LevelData* level) const {
    SceneRequest request;
    request.level = level;
    Replace(SceneKey::Task, request, kTaskFadeSeconds);
}

void SceneRouter::OpenBalancingExplanation(LevelData* level) const {
    SceneRequest request;
    request.level = level;
    Replace(SceneKey::BalancingExplanation, request, kTaskFadeSeconds);
}

void SceneRouter::OpenDrivingWinScene(LevelData* level) const {
    SceneRequest request;
    request.level = level;
    Replace(SceneKey::DrivingWin, request);
}

void SceneRouter::OpenDrivingLostScene(LevelData* level, const std::string& reason) const {
    SceneRequest request;
    request.level = level;
    request.reason = reason;
    Replace(SceneKey::DrivingLost, request);
}

void SceneRouter::OpenDrivingPracticeTryItAgain(LevelData* level, const std::string& reason) const {
    SceneRequest request;
    request.level = level;
    request.reason = reason;
    Replace(SceneKey::TryItAgain, request);
}

void SceneRouter::OpenDrivingPracticeEndValuationScreen(LevelData* level) const {
    SceneRequest request;
    request.level = level;
    Replace(SceneKey::EndValuation, request);
}

void SceneRouter::PopToRootScene() const {
    // A root return that has been set takes the place of the director's pop altogether, so the
    // stack stays as it is unless that function changes it.
    if (m_rootReturn) {
        m_rootReturn();
        return;
    }
    engine::Director::getInstance()->popToRootScene();
}

void SceneRouter::OpenAsRoot(SceneKey key, const SceneRequest& request) const {
    // The scene is built before the stack is touched: when nothing can be built, the player stays
    // on the current scene instead of being thrown back to the root.
    engine::Scene* scene = CreateScene(key, request);
    if (scene == nullptr) {
        return;
    }
    PopToRootScene();
    Present(scene, kMenuFadeSeconds, false);
}

// Pops first, so that the replacement hits the bottom of the stack and not the scene on top. If no
// story home can be built, the old root stays and the menu is pushed over it; if the menu cannot
// be built, the home is left showing.
void SceneRouter::OpenSelectionMenuOverStoryHome(SceneKey menu) const {
    PopToRootScene();
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* home = CreateScene(SceneKey::StoryHome)) {
        director->replaceScene(home);
    }
    Present(CreateScene(menu), kMenuFadeSeconds, true);
}

bool SceneRouter::RecordSinglePlayerHighscore(LevelData* level) const {
    if (m_highscoreRecorder) {
        return m_highscoreRecorder(level);
    }
    std::cout << "scene: high score" << DescribeLevel(level) << std::endl;
    return false;
}

// These names go into the router's messages, while the lookup of factories goes by the enum. The
// switch has no default, so a compiler that checks switches over enums can point out a key added
// without a name.
const char* SceneRouter::SceneName(SceneKey key) {
    switch (key) {
    case SceneKey::Download:
        return "DownloadCommonScene";
    case SceneKey::Intro:
        return "IntroScene";
    case SceneKey::StoryHome:
        return "Menu_StoryHomeScene";
    case SceneKey::StorySelection:
        return "Menu_StorySelectionScene";
    case SceneKey::SelectProfile:
        return "Menu_SelectProfile";
    case SceneKey::About:
        return "Menu_AboutScene";
    case SceneKey::ParentsCorner:
        return "Menu_ParentsCornerScene";
    case SceneKey::NewProfile:
        return "Menu_CreateNewProfile";
    case SceneKey::MultiplayerPlayerSelection:
        return "Menu_MultiplayerPlayerSelectionScene";
    case SceneKey::LocoSelection:
        return "Menu_LocoSelectionScene";
    case SceneKey::BalancingTaskSelection:
        return "Menu_BalancingTaskSelection";
    case SceneKey::HighscoreChooseDifficulty:
        return "Highscore_ChooseDifficultyScene";
    case SceneKey::LevelSelection:
        return "Menu_LevelSelectionScene";
    case SceneKey::GameSelection:
        return "Menu_GameSelectionScene";
    case SceneKey::Animation:
        return "AnimationScene";
    case SceneKey::Explanation:
        return "ExplanationScene";
    case SceneKey::LevelLocoSelection:
        return "LocoSelectionScene";
    case SceneKey::Task:
        return "TaskScene";
    case SceneKey::BalancingExplanation:
        return "BalancingExplanation";
    case SceneKey::Loading:
        return "LoadingScene";
    case SceneKey::DrivingWin:
        return "DrivingWinScene";
    case SceneKey::DrivingLost:
        return "DrivingLostScene";
    case SceneKey::TryItAgain:
        return "DrivingPractice_TryItAgain";
    case SceneKey::EndValuation:
        return "DrivingPractice_EndValuationScreen";
    }
    return "";
}

// The root return is reset as well, so PopToRootScene goes back to the director's own pop.
void SceneRouter::Clear() {
    m_factories.clear();
    m_highscoreRecorder = nullptr;
    m_rootReturn = nullptr;
}
