/*
 * Shows an explanation over the story's background and starts a free-driving level on its OK. init
 * registers the scene as the popup's callback; CustomCallbackCall then picks a line of the story's
 * world, stores it in the shared game setup and pushes the loading scene with the line's first
 * level.
 */
#include "menus/Menu_FreePlayingScene.h"

#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "menus/frame/PopupController.h"
#include "menus/MenuFlowSupport.h"

Menu_FreePlayingScene* Menu_FreePlayingScene::create() {
    return engine::createAutoreleased<Menu_FreePlayingScene>();
}

engine::Scene* Menu_FreePlayingScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_FreePlayingScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    if (GetPopupController() != nullptr) {
        GetPopupController()->SetExplanationData(
            ExplanationDataProvider::Instance()->GetDataForExplanationType(kExplanation), -1,
            AsCustomCallback());
    }
    CreateNavigationButtons(true, false, false, false, false, true);
    return true;
}

void Menu_FreePlayingScene::CustomCallbackCall() {
    GOD* god = GOD::Instance();
    const StoryData* story = GetStoryData();
    if (!god->HasGameSetup() || story == nullptr) {
        return;
    }
    // The mode is written before the lines are looked up, so it stays 3 even when the world has no
    // line.
    god->GetGameSetup()->mode = 3;
    const std::vector<StoryData*> lines =
        MenuFlowSupport::LinesOfWorld(StoryDataProvider::Instance()->freeDrivingLines, story->package);
    if (lines.empty()) {
        return;
    }
    // Of several lines the last one is taken; back() relies on the check for an empty list above.
    StoryData* line = lines.back();
    god->InitStartSPLevel();
    god->GetGameSetup()->story = line;
    if (!line->levels.empty()) {
        MenuFlowSupport::PushScene(SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Loading, {line->levels.front().get()}));
    }
}
