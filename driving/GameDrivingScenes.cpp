/*
 * Puts a handler for free driving in front of the router's current driving-scene function, which
 * still gets the other states, a null one included.
 */
#include "driving/GameDrivingScenes.h"

#include "content/SceneRouter.h"
#include "content/StateData.h"
#include "driving/cab/DrivingFreeScene.h"

namespace {

constexpr StateTypes kFreeDriving = 9;

} // namespace

void RegisterGameDrivingScenes() {
    SceneRouter* router = SceneRouter::Instance();
    // Copied before the replacement, which would otherwise call itself; an empty one yields no
    // scene.
    auto earlier = router->createGameDrivingScene;
    router->createGameDrivingScene = [earlier](StateData* state, LevelData* level) -> engine::Scene* {
        if (state != nullptr && state->type == kFreeDriving) {
            return DrivingFreeScene::createScene(state, level);
        }
        return earlier ? earlier(state, level) : nullptr;
    };
}
