/*
 * Ties scene keys to the createScene functions of the menus, so that code can ask the router for a
 * menu by key without including its class. It has to run before those keys are asked for. A key
 * left out here, such as the BalancingTaskSelection the difficulty menu uses, gets no entry from
 * this function.
 */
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
#include "menus/parents/Menu_ParentsCornerScene.h"

#include <functional>

void RegisterMenuScenes() {
    using Key = SceneRouter::SceneKey;
    SceneRouter* router = SceneRouter::Instance();
    // The factories ignore the request they are given, so nothing in it reaches the menu being
    // built.
    router->Register(Key::StorySelection, [](const SceneRequest&) { return Menu_StorySelectionScene::createScene(); });
    router->Register(Key::StoryHome, [](const SceneRequest&) { return Menu_StoryHomeScene::createScene(); });
    router->Register(Key::About, [](const SceneRequest&) { return Menu_AboutScene::createScene(); });
    router->Register(Key::ParentsCorner,
                     [](const SceneRequest&) { return Menu_ParentsCornerScene::createScene(); });
    router->Register(Key::LocoSelection, [](const SceneRequest&) { return Menu_LocoSelectionScene::createScene(); });
    router->Register(Key::LevelSelection, [](const SceneRequest&) { return Menu_LevelSelectionScene::createScene(); });
    router->Register(Key::GameSelection, [](const SceneRequest&) { return Menu_GameSelectionScene::createScene(); });
}
