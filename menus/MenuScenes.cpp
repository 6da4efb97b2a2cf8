#include "menus/MenuScenes.h"

#include "content/SceneRouter.h"
#include "engine/scene/Director.h"
#include "menus/MenuFlowSupport.h"
#include "menus/Menu_AboutScene.h"
#include "menus/Menu_GameSelectionScene.h"
#include "menus/Menu_LevelSelectionScene.h"
#include "menus/Menu_LocoSelectionScene.h"
#include "menus/Menu_StoryHomeScene.h"
#include "menus/Menu_StorySelectionScene.h"

#include <functional>

void RegisterMenuScenes() {
    SceneRouter* router = SceneRouter::Instance();
    router->createStorySelectionScene = [] { return Menu_StorySelectionScene::createScene(); };
    router->createStoryHomeScene = [] { return Menu_StoryHomeScene::createScene(); };
    std::function<engine::Scene*(SceneRouter::MenuScene)> previous = router->createMenuScene;
    router->createMenuScene = [previous](SceneRouter::MenuScene scene) -> engine::Scene* {
        switch (scene) {
        case SceneRouter::MenuScene::About:
            return Menu_AboutScene::createScene();
        case SceneRouter::MenuScene::LocoSelection:
            return Menu_LocoSelectionScene::createScene();
        default:
            return previous ? previous(scene) : nullptr;
        }
    };
    // A finished line goes back to the first scene of the stack, the home it was started from.
    router->popToRootScene = [] { engine::Director::getInstance()->popToRootScene(); };
    router->openSelectionMenuOverStoryHome = [](SceneRouter::SelectionMenu menu) {
        engine::Director* director = engine::Director::getInstance();
        director->popToRootScene();
        director->replaceScene(Menu_StoryHomeScene::createScene());
        MenuFlowSupport::PushScene(menu == SceneRouter::SelectionMenu::LevelSelection
                                       ? Menu_LevelSelectionScene::createScene()
                                       : Menu_GameSelectionScene::createScene());
    };
}
