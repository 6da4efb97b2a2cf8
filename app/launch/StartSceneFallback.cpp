#include "app/launch/StartSceneFallback.h"

#include "app/launch/ConnectionStatusLayer.h"
#include "content/SceneRouter.h"

#include <iostream>

// The router tries a scene's own entry first and this catch-all after it, so the fallback only
// answers for start scenes that nothing else builds.
void InstallStartSceneFallback() {
    SceneRouter& router = *SceneRouter::Instance();
    auto installed = router.createStartScene;
    router.createStartScene = [installed](SceneRouter::StartScene wanted) -> engine::Scene* {
        if (installed) {
            if (engine::Scene* scene = installed(wanted))
                return scene;
        }
        std::cout << "scene: " << SceneRouter::StartSceneName(wanted)
                  << " is not part of this build; showing the connection status" << std::endl;
        return ConnectionStatusLayer::createScene();
    };
}
