/*
 * Shows the story lines of a world in two rows, a story button with its level-list button below,
 * and opens either the game or the list. Both buttons of a line carry the same line as user data,
 * which the handlers read back through LineOf. They store it as the story of the shared game setup
 * before creating the next scene. The band and layout pictures are added separately, far behind
 * the menu.
 */
#include "menus/Menu_LevelSelectionScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MessageBox.h"
#include "menus/MenuFlowSupport.h"
#include "menus/Menu_LevelDetailSelectionScene.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

namespace {

// Gives null for a sender that is no node or has no line attached. The cast relies on init storing
// nothing but StoryData pointers in its buttons.
StoryData* LineOf(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    return item != nullptr ? static_cast<StoryData*>(item->getUserData()) : nullptr;
}

// Both kinds of button share one grid, so the locked look has its own scale, font and text
// position to suit the padlock picture.
MenuFlowSupport::ButtonLook StoryButtonLook(const StoryData& line, bool unlocked) {
    MenuFlowSupport::ButtonLook look;
    // 30 at the tile's scale is about 20 on a 1024 x 768 screen.
    look.fontSize = 30.0f;
    look.textY = -80.0f;
    if (unlocked) {
        look.caption = line.storyButtonNameLoca;
        look.normalImage = line.storyButtonNormal;
        look.selectedImage = line.storyButtonSelected;
        look.padding = engine::Size(20.0f, 0.0f);
        look.fitText = true;
        // Both rows fit between the layouts' band and the world's name sign.
        look.scale = 0.48f;
    } else {
        // Under the padlock, which fills the upper part of the button, and large enough to read at
        // the button's small scale.
        look.caption = "locked";
        look.normalImage = "btn_Sperre_normal.png";
        look.selectedImage = "btn_Sperre_selected.png";
        look.scale = 0.45f;
        look.fontSize = 40.0f;
        look.textY = -100.0f;
        look.padding = engine::Size(30.0f, 220.0f);
        look.fitText = true;
    }
    return look;
}

// Gap between the lower edge of the world's name sign and the top of the highest button.
constexpr float kSignMargin = 8.0f;

} // namespace

Menu_LevelSelectionScene* Menu_LevelSelectionScene::create() {
    return engine::createAutoreleased<Menu_LevelSelectionScene>();
}

engine::Scene* Menu_LevelSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_LevelSelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    const StoryData* story = GetStoryData();
    if (story != nullptr) {
        SetBackgroundImage(story->storyBackground);
    }
    // Without a story the lines of world 0 are shown.
    const std::vector<StoryData*> lines = MenuFlowSupport::LinesOfWorld(
        StoryDataProvider::Instance()->storyLines, story != nullptr ? story->package : 0);

    // The rows are collected apart because the menu is filled row by row: all story buttons have
    // to come before the first level-list button.
    std::vector<engine::MenuItem*> storyRow;
    std::vector<engine::MenuItem*> levelRow;
    for (StoryData* line : lines) {
        const bool unlocked = line->IsStoryIDUnlocked();
        MenuItemImageFontSound* storyItem = MenuFlowSupport::CreateButton(
            StoryButtonLook(*line, unlocked), [this](engine::Ref* sender) { StoryButtonPressed(sender); });
        storyItem->setUserData(line);
        storyRow.push_back(storyItem);

        // Locked lines get this button too. Leaving it out would make the second row shorter and
        // move later buttons under the wrong story.
        MenuFlowSupport::ButtonLook look;
        look.caption = "scenen";
        look.normalImage = "btn_empty_small_normal.png";
        look.selectedImage = "btn_empty_small_selected.png";
        look.textY = -3.0f;
        look.fontSize = 28.0f;
        // Dark on the pale button: white would not stand out.
        look.whiteCaption = false;
        // Scale 0 leaves a locked line's level list invisible and untouchable.
        look.scale = unlocked ? 0.65f : 0.0f;
        MenuItemImageFontSound* levelItem =
            MenuFlowSupport::CreateButton(look, [this](engine::Ref* sender) { LevelButtonPressed(sender); });
        levelItem->setUserData(line);
        levelRow.push_back(levelItem);
    }
    std::vector<engine::MenuItem*> items = storyRow;
    // With three lines the order is story 1, 2, 3, then list 1, 2, 3, and the row counts {3, 3}
    // put each list button under its own story.
    items.insert(items.end(), levelRow.begin(), levelRow.end());
    m_storyMenu = engine::Menu::createWithArray(items);
    const int n = static_cast<int>(lines.size());
    m_storyMenu->alignItemsInColumns({n, n});
    const engine::Vec2 origin = MenuFlowSupport::VisibleOrigin();
    const engine::Size visible = MenuFlowSupport::VisibleSize();
    // The rows' top a little below the world's name sign, so that no tile covers it.
    float top = 0.0f;
    for (const engine::MenuItem* item : items) {
        // The boxes are measured within the menu, so this works only after the items have been
        // aligned. With no items the top stays 0.
        top = std::max(top, item->getBoundingBox().getMaxY());
    }
    // If the sign ends at 600 and the highest button reaches 150 above the menu's position, the
    // menu goes to 600 - 8 - 150 = 442, and the buttons end at 592, 8 below the sign.
    const float y = MenuFlowSupport::NameSignBottom(GetBackground()) - kSignMargin - top;
    m_storyMenu->setPosition(origin.x + visible.width / 2.0f, y);
    addChild(m_storyMenu, 1);

    CreateBandAndLayouts();
    CreateNavigationButtons(true, false, true, true, false, true);
    return true;
}

// Uses only the story and the screen size, so it does not depend on the menu built before it.
void Menu_LevelSelectionScene::CreateBandAndLayouts() {
    const engine::Vec2 origin = MenuFlowSupport::VisibleOrigin();
    const engine::Size visible = MenuFlowSupport::VisibleSize();
    engine::DrawNode* band = engine::DrawNode::create();
    band->setName("layout_band");
    // With a visible height of 768 the band reaches from 38.4 to 268.8 above the origin.
    band->drawSolidRect(engine::Vec2(0.0f, origin.y + 0.05f * visible.height),
                        engine::Vec2(visible.width, origin.y + 0.35f * visible.height),
                        engine::Color4F(1.0f, 1.0f, 1.0f, 0.7f));
    // The layouts use -9997, just above the band, and both stay well below the menu at 1.
    addChild(band, -9999);

    const StoryData* story = GetStoryData();
    // World 1 gets pictures 1 and 3; any other world, or no story, gets 0 and 2.
    const bool detective = story != nullptr && story->package == 1;
    const char* const layouts[2] = {
        detective ? "railroad_layout_with_icons_1_sw.png" : "railroad_layout_with_icons_0_sw.png",
        detective ? "railroad_layout_with_icons_3_sw.png" : "railroad_layout_with_icons_2_sw.png"};
    // Centres as shares of the visible width: on 1024 they lie about 348 and 768 from the left.
    // The height of 0.2 used below is the middle of the band, which spans 0.05 to 0.35.
    const float xs[2] = {0.34f, 0.75f};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* layout = SoundItemSupport::CreateSpriteOrEmpty(layouts[i]);
        layout->setName(layouts[i]);
        layout->setPosition(origin.x + xs[i] * visible.width, origin.y + 0.2f * visible.height);
        layout->setScale(0.35f * GOD::Instance()->displayScaleFactor);
        addChild(layout, -9997);
    }
}

void Menu_LevelSelectionScene::StoryButtonPressed(engine::Ref* sender) {
    StoryData* line = LineOf(sender);
    GOD* god = GOD::Instance();
    if (line == nullptr || !god->HasGameSetup()) {
        return;
    }
    god->InitStartSPLevel();
    // The pressed line becomes the current story even when it is locked; only the loading is held
    // back.
    god->GetGameSetup()->story = line;
    if (!line->IsStoryIDUnlocked()) {
        engine::MessageBox::show(Localization::Instance()->Localize("message_story_not_unlocked"), "");
        return;
    }
    // front() must not be called on an empty list, hence the null for a line without levels.
    LevelData* first = line->levels.empty() ? nullptr : line->levels.front().get();
    // A finished story starts over at its first level, an unfinished one at its save point.
    LevelData* level = line->IsStoryFinished() ? first : line->GetLasSavedLevelData();
    // A save point that names no level of the line starts it from the beginning.
    if (level == nullptr) {
        level = first;
    }
    MenuFlowSupport::PushScene(SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Loading, {level}));
}

void Menu_LevelSelectionScene::LevelButtonPressed(engine::Ref* sender) {
    StoryData* line = LineOf(sender);
    GOD* god = GOD::Instance();
    if (line == nullptr || !god->HasGameSetup()) {
        return;
    }
    // No lock check is needed, because a locked line's button has scale 0 and cannot be touched.
    // InitStartSPLevel is left to the level list, which calls it once a level is picked.
    god->GetGameSetup()->story = line;
    MenuFlowSupport::PushScene(Menu_LevelDetailSelectionScene::createScene());
}
