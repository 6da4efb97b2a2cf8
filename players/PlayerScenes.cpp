/*
 * Maps the router's profile and player-choice keys to functions that create the matching scene,
 * then hands over to the ranking registrations. No scene is built here, as the lambdas run only
 * when called, and they ignore the request they are given.
 */
#include "players/PlayerScenes.h"

#include "content/SceneRouter.h"
#include "players/Menu_CreateNewProfile.h"
#include "players/Menu_MultiplayerPlayerSelectionScene.h"
#include "players/Menu_SelectProfile.h"
#include "players/highscores/HighscoreScenes.h"

#include <functional>

void RegisterPlayerScenes() {
    using Key = SceneRouter::SceneKey;
    SceneRouter* router = SceneRouter::Instance();
    router->Register(Key::SelectProfile, [](const SceneRequest&) { return Menu_SelectProfile::createScene(); });
    router->Register(Key::NewProfile, [](const SceneRequest&) { return Menu_CreateNewProfile::createScene(nullptr); });
    router->Register(Key::MultiplayerPlayerSelection,
                     [](const SceneRequest&) { return Menu_MultiplayerPlayerSelectionScene::createScene(); });
    RegisterHighscoreScenes();
}
