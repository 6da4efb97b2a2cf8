/*
 * Fills the scene router with one builder per scene key. A builder makes its scene from the
 * request's level and, where the scene takes them, the finished state, the story or the reason.
 * Explanations differ: their data is looked up first, and when it is missing the level is moved on
 * and no scene is built.
 */
#include "driving/FlowScenes.h"

#include "content/LevelData.h"
#include "content/SceneRouter.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "driving/balancing/BalancingExplanation.h"
#include "driving/results/DrivingLostScene.h"
#include "driving/results/DrivingPractice_EndValuationScreen.h"
#include "driving/results/DrivingPractice_TryItAgain.h"
#include "driving/results/DrivingWinScene.h"
#include "driving/flow/ExplanationScene.h"
#include "driving/flow/LoadingScene.h"
#include "driving/flow/LocoSelectionScene.h"
#include "driving/flow/TaskScene.h"

#include <iostream>

namespace {

using Key = SceneRouter::SceneKey;

engine::Scene* BuildExplanation(const SceneRequest& request) {
    const ExplanationData* explanation =
        ExplanationDataProvider::Instance()->GetDataForExplanationType(request.explanation);
    if (explanation == nullptr) {
        // Without its text the explanation has nothing to show: the level goes on as after it.
        std::cerr << "explanations: no explanation of type " << request.explanation
                  << "; the level goes on without it" << std::endl;
        request.level->GoToNextState(request.finished);
        // The level has already been sent on from the finished state, so there is no scene to hand
        // back for this request.
        return nullptr;
    }
    return ExplanationScene::createScene(request.finished, request.level, explanation);
}

} // namespace

void RegisterFlowScenes() {
    SceneRouter* router = SceneRouter::Instance();
    router->Register(Key::Explanation, BuildExplanation);
    router->Register(Key::LevelLocoSelection, [](const SceneRequest& request) {
        return LocoSelectionScene::createScene(request.finished, request.level);
    });
    // The story is read through the level pointer before the scene exists, so a Task request must
    // carry a level.
    router->Register(Key::Task, [](const SceneRequest& request) {
        return TaskScene::createScene(request.level->story, request.level);
    });
    router->Register(Key::Loading, [](const SceneRequest& request) { return LoadingScene::createScene(request.level); });
    router->Register(Key::DrivingWin, [](const SceneRequest& request) { return DrivingWinScene::createScene(request.level); });
    // The reason travels with the request to this screen and to TryItAgain; the win and valuation
    // screens are built from the level alone.
    router->Register(Key::DrivingLost, [](const SceneRequest& request) {
        return DrivingLostScene::createScene(request.level, request.reason);
    });
    router->Register(Key::TryItAgain, [](const SceneRequest& request) {
        return DrivingPractice_TryItAgain::createScene(request.level, request.reason);
    });
    router->Register(Key::EndValuation, [](const SceneRequest& request) {
        return DrivingPractice_EndValuationScreen::createScene(request.level);
    });
    // As for Task, the story comes from the level, which must not be null.
    router->Register(Key::BalancingExplanation, [](const SceneRequest& request) {
        return BalancingExplanation::createScene(request.level->story, request.level);
    });
}
