#include "content/SceneRouter.h"

#include "content/AnimationData.h"
#include "content/LevelData.h"
#include "content/StoryData.h"

#include <iostream>

namespace {

std::string DescribeLevel(const LevelData* level) {
    if (level == nullptr) {
        return "no level";
    }
    std::string line = level->story != nullptr ? level->story->storyname : std::string();
    return "level " + std::to_string(level->id) + " of \"" + line + "\"";
}

void Trace(const std::string& scene, const LevelData* level) {
    std::cout << "scene: " << scene << " (" << DescribeLevel(level) << ")" << std::endl;
}

} // namespace

SceneRouter* SceneRouter::Instance() {
    static SceneRouter instance;
    return &instance;
}

void SceneRouter::OpenAnimationScene(LevelData* level, AnimationData* animation) const {
    if (openAnimationScene) {
        openAnimationScene(level, animation);
        return;
    }
    Trace(std::string("AnimationScene ") +
              (animation != nullptr && animation->IsEndAnimation() ? "end" : "start"),
          level);
}

void SceneRouter::OpenExplanationScene(XMLObject* finished, LevelData* level, ExplanationType type) const {
    if (openExplanationScene) {
        openExplanationScene(finished, level, type);
        return;
    }
    Trace("ExplanationScene " + std::to_string(type), level);
}

void SceneRouter::OpenLocoSelectionScene(XMLObject* finished, LevelData* level) const {
    if (openLocoSelectionScene) {
        openLocoSelectionScene(finished, level);
        return;
    }
    Trace("LocoSelectionScene", level);
}

void SceneRouter::OpenTaskScene(LevelData* level) const {
    if (openTaskScene) {
        openTaskScene(level);
        return;
    }
    Trace("TaskScene", level);
}

void SceneRouter::OpenBalancingExplanation(LevelData* level) const {
    if (openBalancingExplanation) {
        openBalancingExplanation(level);
        return;
    }
    Trace("BalancingExplanation", level);
}

void SceneRouter::PopToRootScene() const {
    if (popToRootScene) {
        popToRootScene();
        return;
    }
    std::cout << "scene: root menu" << std::endl;
}

const std::function<engine::Scene*()>& SceneRouter::StartSceneEntry(StartScene scene) const {
    switch (scene) {
    case StartScene::Download:
        return createDownloadScene;
    case StartScene::Intro:
        return createIntroScene;
    case StartScene::StoryHome:
        return createStoryHomeScene;
    case StartScene::StorySelection:
        break;
    }
    return createStorySelectionScene;
}

engine::Scene* SceneRouter::CreateStartScene(StartScene scene) const {
    const std::function<engine::Scene*()>& entry = StartSceneEntry(scene);
    engine::Scene* built = nullptr;
    if (entry) {
        built = entry();
    } else if (createStartScene) {
        built = createStartScene(scene);
    }
    if (built == nullptr) {
        std::cout << "scene: " << StartSceneName(scene) << std::endl;
    }
    return built;
}

engine::Scene* SceneRouter::CreateMenuScene(MenuScene scene) const {
    engine::Scene* built = createMenuScene ? createMenuScene(scene) : nullptr;
    if (built == nullptr) {
        std::cout << "scene: " << MenuSceneName(scene) << std::endl;
    }
    return built;
}

engine::Scene* SceneRouter::CreateLoadingScene(LevelData* level) const {
    if (createLoadingScene) {
        if (engine::Scene* scene = createLoadingScene(level)) {
            return scene;
        }
    }
    Trace("LoadingScene", level);
    return nullptr;
}

void SceneRouter::PushAnimationScene(LevelData* level, AnimationData* animation) const {
    if (pushAnimationScene) {
        pushAnimationScene(level, animation);
        return;
    }
    Trace("AnimationScene pushed", level);
}

void SceneRouter::OpenDrivingWinScene(LevelData* level) const {
    if (openDrivingWinScene) {
        openDrivingWinScene(level);
        return;
    }
    Trace("DrivingWinScene", level);
}

void SceneRouter::OpenDrivingLostScene(LevelData* level, const std::string& reason) const {
    if (openDrivingLostScene) {
        openDrivingLostScene(level, reason);
        return;
    }
    Trace("DrivingLostScene \"" + reason + "\"", level);
}

void SceneRouter::OpenDrivingPracticeTryItAgain(LevelData* level, const std::string& reason) const {
    if (openDrivingPracticeTryItAgain) {
        openDrivingPracticeTryItAgain(level, reason);
        return;
    }
    Trace("DrivingPractice_TryItAgain \"" + reason + "\"", level);
}

void SceneRouter::OpenDrivingPracticeEndValuationScreen(LevelData* level) const {
    if (openDrivingPracticeEndValuationScreen) {
        openDrivingPracticeEndValuationScreen(level);
        return;
    }
    Trace("DrivingPractice_EndValuationScreen", level);
}

bool SceneRouter::RecordSinglePlayerHighscore(LevelData* level) const {
    if (recordSinglePlayerHighscore) {
        return recordSinglePlayerHighscore(level);
    }
    Trace("high score", level);
    return false;
}

void SceneRouter::OpenSelectionMenuOverStoryHome(SelectionMenu menu) const {
    if (openSelectionMenuOverStoryHome) {
        openSelectionMenuOverStoryHome(menu);
        return;
    }
    std::cout << "scene: Menu_StoryHomeScene, then " << SelectionMenuName(menu) << std::endl;
}

const char* SceneRouter::SelectionMenuName(SelectionMenu menu) {
    switch (menu) {
    case SelectionMenu::LevelSelection:
        return "Menu_LevelSelectionScene";
    case SelectionMenu::GameSelection:
        return "Menu_GameSelectionScene";
    }
    return "";
}

const char* SceneRouter::MenuSceneName(MenuScene scene) {
    switch (scene) {
    case MenuScene::SelectProfile:
        return "Menu_SelectProfile";
    case MenuScene::About:
        return "Menu_AboutScene";
    case MenuScene::NewProfile:
        return "Menu_CreateNewProfile";
    case MenuScene::MultiplayerPlayerSelection:
        return "Menu_MultiplayerPlayerSelectionScene";
    case MenuScene::LocoSelection:
        return "Menu_LocoSelectionScene";
    case MenuScene::BalancingTaskSelection:
        return "Menu_BalancingTaskSelection";
    case MenuScene::HighscoreChooseDifficulty:
        return "Highscore_ChooseDifficultyScene";
    }
    return "";
}

const char* SceneRouter::StartSceneName(StartScene scene) {
    switch (scene) {
    case StartScene::Download:
        return "DownloadCommonScene";
    case StartScene::Intro:
        return "IntroScene";
    case StartScene::StoryHome:
        return "Menu_StoryHomeScene";
    case StartScene::StorySelection:
        return "Menu_StorySelectionScene";
    }
    return "";
}

void SceneRouter::Clear() {
    openAnimationScene = nullptr;
    openExplanationScene = nullptr;
    openLocoSelectionScene = nullptr;
    openTaskScene = nullptr;
    openBalancingExplanation = nullptr;
    popToRootScene = nullptr;
    createStartScene = nullptr;
    createDownloadScene = nullptr;
    createIntroScene = nullptr;
    createStoryHomeScene = nullptr;
    createStorySelectionScene = nullptr;
    createMenuScene = nullptr;
    createLoadingScene = nullptr;
    pushAnimationScene = nullptr;
    openDrivingWinScene = nullptr;
    openDrivingLostScene = nullptr;
    openDrivingPracticeTryItAgain = nullptr;
    openDrivingPracticeEndValuationScreen = nullptr;
    recordSinglePlayerHighscore = nullptr;
    openSelectionMenuOverStoryHome = nullptr;
}
