/*
 * Shows the table of the game just played rather than the one chosen in the ranking menus, and
 * leaves by popping to the root scene.
 */
#include "players/highscores/Menu_HighscoreScene.h"

#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "menus/frame/PopupController.h"
#include "players/highscores/HighscoreTables.h"

Menu_HighscoreScene* Menu_HighscoreScene::create() {
    return engine::createAutoreleased<Menu_HighscoreScene>();
}

engine::Scene* Menu_HighscoreScene::createScene() {
    return createSceneWithLayer(create());
}

void Menu_HighscoreScene::onEnter() {
    HighscoreScene::onEnter();
    if (const StoryData* line = HighscoreTables::CurrentGameLine()) {
        // The name comes from the running game's values, as in RecordSinglePlayerHighscore, so the
        // table shown is the one just written.
        ShowTable(HighscoreTables::TableOfGamePlayed(*line), GOD::Instance()->GetDifficulty(), true);
        if (PopupController* popup = GetPopupController()) {
            popup->ShowOKButton();
        }
    }
}

void Menu_HighscoreScene::CustomCallbackCall() {
    SceneRouter::Instance()->PopToRootScene();
}
