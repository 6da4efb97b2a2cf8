#include "driving/FlowScenes.h"

#include "content/LevelData.h"
#include "content/SceneRouter.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "driving/results/DrivingLostScene.h"
#include "driving/results/DrivingPractice_EndValuationScreen.h"
#include "driving/results/DrivingPractice_TryItAgain.h"
#include "driving/results/DrivingWinScene.h"
#include "driving/flow/ExplanationScene.h"
#include "driving/flow/LoadingScene.h"
#include "driving/flow/LocoSelectionScene.h"
#include "driving/flow/TaskScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

#include <iostream>

namespace {

constexpr float kTaskFadeSeconds = 0.5f;

void Replace(engine::Scene* scene) {
    if (scene != nullptr) {
        engine::Director::getInstance()->replaceScene(scene);
    }
}

void OpenExplanation(XMLObject* finished, LevelData* level, ExplanationType type) {
    const ExplanationData* explanation = ExplanationDataProvider::Instance()->GetDataForExplanationType(type);
    if (explanation == nullptr) {
        // Without its text the explanation has nothing to show: the level goes on as after it.
        std::cerr << "explanations: no explanation of type " << type << "; the level goes on without it"
                  << std::endl;
        level->GoToNextState(finished);
        return;
    }
    Replace(ExplanationScene::createScene(finished, level, explanation));
}

void OpenTask(LevelData* level) {
    if (engine::Scene* scene = TaskScene::createScene(level->story, level)) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kTaskFadeSeconds, scene));
    }
}

} // namespace

void RegisterFlowScenes() {
    SceneRouter* router = SceneRouter::Instance();
    router->openExplanationScene = OpenExplanation;
    router->openLocoSelectionScene = [](XMLObject* finished, LevelData* level) {
        Replace(LocoSelectionScene::createScene(finished, level));
    };
    router->openTaskScene = OpenTask;
    router->createLoadingScene = LoadingScene::createScene;
    router->openDrivingWinScene = [](LevelData* level) { Replace(DrivingWinScene::createScene(level)); };
    router->openDrivingLostScene = [](LevelData* level, const std::string& reason) {
        Replace(DrivingLostScene::createScene(level, reason));
    };
    router->openDrivingPracticeTryItAgain = [](LevelData* level, const std::string& reason) {
        Replace(DrivingPractice_TryItAgain::createScene(level, reason));
    };
    router->openDrivingPracticeEndValuationScreen = [](LevelData* level) {
        Replace(DrivingPractice_EndValuationScreen::createScene(level));
    };
}
