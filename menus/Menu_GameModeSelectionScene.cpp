/*
 * Offers three ways into the chosen game and sends each button to its next scene. init empties the
 * chosen players and builds the buttons from a table that ties each look to a member function.
 * Solo and multiplayer record their mode in the shared game setup before the next scene is
 * created; ranking leaves the mode as it was.
 */
#include "menus/Menu_GameModeSelectionScene.h"

#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/Menu_LocoSelectionScene.h"

namespace {

// One table row: the caption, the image name without its ending, and the member function a press
// calls.
struct ModeButton {
    const char* caption;
    const char* image;
    void (Menu_GameModeSelectionScene::*action)(engine::Ref*);
};

const ModeButton kModeButtons[] = {
    {"solo", "btn_Einzelspieler", &Menu_GameModeSelectionScene::SoloButtonPressed},
    {"multiplayer", "btn_Mehrspieler", &Menu_GameModeSelectionScene::MultiplayerButtonPressed},
    {"ranking", "btn_Ranking", &Menu_GameModeSelectionScene::RankingButtonPressed},
};

// Does nothing without a game setup, so the button handlers need no check of their own.
void SetMode(GameMode mode) {
    if (GameSetup* setup = GOD::Instance()->GetGameSetup()) {
        setup->mode = mode;
    }
}

} // namespace

Menu_GameModeSelectionScene* Menu_GameModeSelectionScene::create() {
    return engine::createAutoreleased<Menu_GameModeSelectionScene>();
}

engine::Scene* Menu_GameModeSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_GameModeSelectionScene::init() {
    // The profiles stay; only the choice of who plays is dropped.
    if (GameSetup* setup = GOD::Instance()->GetGameSetup()) {
        setup->players.clear();
    }
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    std::vector<engine::MenuItem*> items;
    for (const ModeButton& button : kModeButtons) {
        MenuFlowSupport::ButtonLook look;
        look.caption = button.caption;
        // The table's "btn_Ranking" becomes "btn_Ranking_normal.png" here and
        // "btn_Ranking_selected.png" below.
        look.normalImage = std::string(button.image) + "_normal.png";
        look.selectedImage = std::string(button.image) + "_selected.png";
        look.textY = -80.0f;
        // Copied so that the lambda carries the member pointer itself; it is called long after
        // this loop has ended.
        const auto action = button.action;
        items.push_back(MenuFlowSupport::CreateButton(
            look, [this, action](engine::Ref* sender) { (this->*action)(sender); }));
    }
    addChild(MenuFlowSupport::CreateCentredRow(items, 25.0f), 1);
    CreateNavigationButtons(true, false, false, false, false, true);
    return true;
}

void Menu_GameModeSelectionScene::SoloButtonPressed(engine::Ref* sender) {
    SetMode(1);
    // This comes before the locomotive scene is created, because that scene's init takes the
    // current player from the same GOD object.
    GOD::Instance()->InitStartSPLevel();
    MenuFlowSupport::PushScene(Menu_LocoSelectionScene::createScene());
}

void Menu_GameModeSelectionScene::MultiplayerButtonPressed(engine::Ref* sender) {
    SetMode(2);
    MenuFlowSupport::PushScene(
        SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::MultiplayerPlayerSelection));
}

void Menu_GameModeSelectionScene::RankingButtonPressed(engine::Ref* sender) {
    MenuFlowSupport::PushScene(
        SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::HighscoreChooseDifficulty));
}
