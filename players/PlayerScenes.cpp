#include "players/PlayerScenes.h"

#include "content/SceneRouter.h"
#include "players/Menu_CreateNewProfile.h"
#include "players/Menu_MultiplayerPlayerSelectionScene.h"
#include "players/Menu_SelectProfile.h"

#include <functional>

void RegisterPlayerScenes() {
    SceneRouter* router = SceneRouter::Instance();
    std::function<engine::Scene*(SceneRouter::MenuScene)> previous = router->createMenuScene;
    router->createMenuScene = [previous](SceneRouter::MenuScene scene) -> engine::Scene* {
        switch (scene) {
        case SceneRouter::MenuScene::SelectProfile:
            return Menu_SelectProfile::createScene();
        case SceneRouter::MenuScene::NewProfile:
            return Menu_CreateNewProfile::createScene(nullptr);
        case SceneRouter::MenuScene::MultiplayerPlayerSelection:
            return Menu_MultiplayerPlayerSelectionScene::createScene();
        default:
            return previous ? previous(scene) : nullptr;
        }
    };
}
