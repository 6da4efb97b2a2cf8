#include "app/launch/StartSceneFallback.h"

#include "app/launch/ConnectionStatusLayer.h"
#include "content/SceneRouter.h"

#include <iostream>

void InstallStartSceneFallback() {
    SceneRouter& router = *SceneRouter::Instance();
    using StartScene = SceneRouter::StartScene;
    const std::pair<StartScene, std::function<engine::Scene*()>*> entries[] = {
        {StartScene::Download, &router.createDownloadScene},
        {StartScene::Intro, &router.createIntroScene},
        {StartScene::StoryHome, &router.createStoryHomeScene},
        {StartScene::StorySelection, &router.createStorySelectionScene},
    };
    for (const auto& [scene, entry] : entries) {
        if (*entry)
            continue;
        *entry = [scene = scene] {
            std::cout << "scene: " << SceneRouter::StartSceneName(scene)
                      << " is not part of this build; showing the connection status" << std::endl;
            return ConnectionStatusLayer::createScene();
        };
    }
}
