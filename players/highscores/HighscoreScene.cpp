/*
 * Shows a ranking table in the scene's pop-up. By default init loads the table of the ranking
 * menus' choice straight away; a subclass that reports a game just played gets only its name and
 * buttons here and has to call ShowTable itself. ShowTable fills the shared record provider first
 * and then lets HighscoreTableView build the rows from it.
 */
#include "players/highscores/HighscoreScene.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "menus/frame/PopupController.h"
#include "players/highscores/HighscoreTableView.h"
#include "players/highscores/HighscoreTables.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"

HighscoreScene* HighscoreScene::create() {
    return engine::createAutoreleased<HighscoreScene>();
}

engine::Scene* HighscoreScene::createScene() {
    return createSceneWithLayer(create());
}

bool HighscoreScene::init() {
    const StoryData* line = HighscoreTables::CurrentGameLine();
    // Without a current game line there is nothing to rank, so init fails before the base scene is
    // set up.
    if (line == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    if (ShowsTheGameJustPlayed()) {
        // Its table is built each time it shows, with the row just saved.
        setName("Menu_HighscoreScene");
        CreateNavigationButtons(false, false, false, false, true, true);
        return true;
    }
    setName("HighscoreScene");
    CreateNavigationButtons(true, false, false, false, false, true);
    ShowTable(HighscoreTables::TableOfRankingChoice(*line), GOD::Instance()->GetHighscoreDifficulty(), false);
    return true;
}

void HighscoreScene::ShowTable(const std::string& table, int difficulty, bool highlightNewest) {
    const StoryData* line = HighscoreTables::CurrentGameLine();
    PopupController* popup = GetPopupController();
    if (line == nullptr || popup == nullptr) {
        return;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    // Has to run before Create, which reads its rows from this same provider.
    BaseHighScoreDataProvider::Instance()->InitWithFileName(table);
    // The title gets a callback only when the newest row is highlighted; a browsed table passes
    // null.
    popup->SetTitle(HighscoreTableView::Title(*line, difficulty),
                    highlightNewest ? AsCustomCallback() : nullptr);
    popup->SetCustomView(HighscoreTableView::Create(*line, *popup, highlightNewest));
}
