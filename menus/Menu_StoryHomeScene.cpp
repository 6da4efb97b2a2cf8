/*
 * Builds a row of four buttons from one table and lets each push its own scene over this one. init
 * walks the table, turns each row into a button whose press calls the member function named there,
 * and adds the centred row. The handlers share no state except the stories one, which also writes
 * the mode into the game setup before it pushes the level selection. The background is read from
 * the current story on each entry, not in init.
 */
#include "menus/Menu_StoryHomeScene.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/Menu_CraftSelectionScene.h"
#include "menus/Menu_FreePlayingScene.h"
#include "menus/Menu_GameSelectionScene.h"
#include "menus/Menu_LevelSelectionScene.h"

namespace {

struct HomeButton {
    const char* caption;
    float fontSize;
    const char* image;
    bool once;
    void (Menu_StoryHomeScene::*action)(engine::Ref*);
};

// One row per button, left to right in this order. A new button needs a row here and a handler
// with the same signature; image is a stem, so "btn_Spiel" loads btn_Spiel_normal.png and
// btn_Spiel_selected.png.
const HomeButton kHomeButtons[] = {
    {"stories", 30.0f, "btn_Geschichte", true, &Menu_StoryHomeScene::StoryButtonPressed},
    {"games", 30.0f, "btn_Spiel", true, &Menu_StoryHomeScene::GamesButtonPressed},
    {"craften", 30.0f, "btn_Basteln", false, &Menu_StoryHomeScene::CraftButtonPressed},
    {"free_playing", 27.0f, "btn_FreiSpielen", true, &Menu_StoryHomeScene::FreePlayingButtonPressed},
};

} // namespace

Menu_StoryHomeScene* Menu_StoryHomeScene::create() {
    return engine::createAutoreleased<Menu_StoryHomeScene>();
}

engine::Scene* Menu_StoryHomeScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_StoryHomeScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    std::vector<engine::MenuItem*> items;
    for (const HomeButton& button : kHomeButtons) {
        MenuFlowSupport::ButtonLook look;
        look.caption = button.caption;
        look.fontSize = button.fontSize;
        look.normalImage = std::string(button.image) + "_normal.png";
        look.selectedImage = std::string(button.image) + "_selected.png";
        look.textY = -80.0f;
        look.scale = 0.9f;
        // The lambda carries its own copy of the member pointer and calls it on this scene.
        const auto action = button.action;
        MenuItemImageFontSound* item = MenuFlowSupport::CreateButton(
            look, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        if (button.once) {
            item->ActivateOnce();
        }
        items.push_back(item);
    }
    addChild(MenuFlowSupport::CreateCentredRow(items, 25.0f), 1);
    CreateNavigationButtons(false, false, true, true, false, true);
    return true;
}

void Menu_StoryHomeScene::onEnter() {
    Menu_BaseScene::onEnter();
    // Without a story the background stays as it was.
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
}

void Menu_StoryHomeScene::StoryButtonPressed(engine::Ref* sender) {
    // With no game setup the mode is not written, but the level selection still opens.
    if (GameSetup* setup = GOD::Instance()->GetGameSetup()) {
        setup->mode = 0;
    }
    MenuFlowSupport::PushScene(Menu_LevelSelectionScene::createScene());
}

void Menu_StoryHomeScene::GamesButtonPressed(engine::Ref* sender) {
    MenuFlowSupport::PushScene(Menu_GameSelectionScene::createScene());
}

void Menu_StoryHomeScene::CraftButtonPressed(engine::Ref* sender) {
    MenuFlowSupport::PushScene(Menu_CraftSelectionScene::createScene());
}

void Menu_StoryHomeScene::FreePlayingButtonPressed(engine::Ref* sender) {
    MenuFlowSupport::PushScene(Menu_FreePlayingScene::createScene());
}
