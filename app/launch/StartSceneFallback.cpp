#include "app/launch/StartSceneFallback.h"

#include "app/launch/ConnectionStatusLayer.h"
#include "content/SceneRouter.h"

#include <iostream>

// Start scenes that this build has no screen for show the connection status instead, so the game
// always opens something; registered after every folder, it fills only the keys nobody took.
void InstallStartSceneFallback() {
    using Key = SceneRouter::SceneKey;
    SceneRouter& router = *SceneRouter::Instance();
    for (Key wanted : {Key::Download, Key::Intro, Key::StoryHome, Key::StorySelection}) {
        if (router.IsRegistered(wanted)) {
            continue;
        }
        router.Register(wanted, [wanted](const SceneRequest&) -> engine::Scene* {
            std::cout << "scene: " << SceneRouter::SceneName(wanted)
                      << " is not part of this build; showing the connection status" << std::endl;
            return ConnectionStatusLayer::createScene();
        });
    }
}
