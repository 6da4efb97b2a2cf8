#include "driving/ScaffoldingScenes.h"

#include "content/SceneRouter.h"
#include "driving/IntroScene.h"

void RegisterScaffoldingScenes() {
    SceneRouter* router = SceneRouter::Instance();
    std::function<engine::Scene*(SceneRouter::StartScene)> previous = router->createStartScene;
    router->createStartScene = [previous](SceneRouter::StartScene scene) -> engine::Scene* {
        if (scene == SceneRouter::StartScene::Intro) {
            return IntroScene::createScene();
        }
        return previous ? previous(scene) : nullptr;
    };
}
