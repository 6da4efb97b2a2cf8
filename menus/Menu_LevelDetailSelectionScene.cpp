/*
 * Builds a grid of buttons for the levels of the current story and loads the one that is pressed.
 * init walks the levels in order, leaves out hidden ones, marks and locks the others for the
 * signed-in player and sets the grid on a light band. Each button carries its level as user data,
 * which StoryButtonPressed passes to the loading scene. Without a story the grid stays empty.
 */
#include "menus/Menu_LevelDetailSelectionScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "engine/actions/TintTo.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "players/profiles/PlayerProfileData.h"

Menu_LevelDetailSelectionScene* Menu_LevelDetailSelectionScene::create() {
    return engine::createAutoreleased<Menu_LevelDetailSelectionScene>();
}

engine::Scene* Menu_LevelDetailSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_LevelDetailSelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    const StoryData* story = GetStoryData();
    // The story's own background, as on the story list it was opened from.
    if (story != nullptr) {
        SetBackgroundImage(story->storyBackground);
    }
    const PlayerProfileData* player = GOD::Instance()->GetSignedInPlayer();
    const std::string playerId = player != nullptr ? player->playerId : std::string();
    const std::string scene = Localization::Instance()->Localize("scene");
    std::vector<engine::MenuItem*> items;
    if (story != nullptr) {
        for (const auto& level : story->levels) {
            if (level->hideInLevelOverview) {
                continue;
            }
            MenuFlowSupport::ButtonLook look;
            // The number is the level's own id, not its place in the grid, so hidden levels leave
            // gaps: with level 3 hidden, 2 is followed by 4.
            look.caption = scene + " " + std::to_string(level->id);
            // The caption is finished text, already translated above, and not a key to look up.
            look.localised = false;
            look.fontSize = 30.0f;
            look.normalImage = "btn_empty_small_normal.png";
            look.selectedImage = "btn_empty_small_selected.png";
            look.textY = -3.0f;
            look.scale = 0.8f;
            // Dark on the pale button: white would not stand out.
            look.whiteCaption = false;
            MenuItemImageFontSound* item = MenuFlowSupport::CreateButton(
                look, [this](engine::Ref* sender) { StoryButtonPressed(sender); });
            // Built from a fixed word instead of the translated one, so the name is the same in
            // every language.
            item->setName("scene " + std::to_string(level->id));
            // The story keeps ownership of the level; the button only borrows the pointer.
            item->setUserData(level.get());
            // Levels with a mini-game stand out from the plain practice drives.
            if (level->state != nullptr && level->state->type != StateType::Practice) {
                // A duration of 0 sets the colour without a visible fade.
                item->runAction(engine::TintTo::create(0.0f, 251, 213, 115));
            }
            if (!level->IsUnlocked(playerId)) {
                // A disabled item does not fire its callback, which is why StoryButtonPressed has
                // no lock check. Opacity 128 of 255 leaves it about half visible.
                item->setEnabled(false);
                item->setOpacity(128);
            }
            items.push_back(item);
        }
    }
    // One entry for each full row, holding its number of buttons. Twelve levels give {5, 5} here
    // and a last row of 2 below; ten give {5, 5} and no further row. The entries must add up to
    // the number of items, as the alignment expects.
    std::vector<int> rows(items.size() / kLevelsPerRow, kLevelsPerRow);
    if (items.size() % kLevelsPerRow != 0) {
        rows.push_back(static_cast<int>(items.size() % kLevelsPerRow));
    }
    m_levelMenu = engine::Menu::createWithArray(items);
    m_levelMenu->alignItemsInColumns(rows);
    // On a light band over the ground, clear of the world's sign, as the story list shows its layouts.
    const engine::Vec2 origin = MenuFlowSupport::VisibleOrigin();
    const engine::Size visible = MenuFlowSupport::VisibleSize();
    // With a visible height of 768 the band is 230.4 high and reaches from 38.4 to 268.8 above the
    // origin, which puts the menu's centre at 153.6.
    const float bandHeight = 0.3f * visible.height;
    engine::DrawNode* band = engine::DrawNode::create();
    band->drawSolidRect(
        engine::Vec2(origin.x, origin.y + 0.05f * visible.height),
        engine::Vec2(origin.x + visible.width, origin.y + 0.05f * visible.height + bandHeight),
        engine::Color4F(1.0f, 1.0f, 1.0f, 0.7f));
    addChild(band, 0);
    m_levelMenu->setPosition(origin.x + visible.width / 2.0f,
                             origin.y + 0.05f * visible.height + bandHeight / 2.0f);
    addChild(m_levelMenu, 1);
    CreateNavigationButtons(true, false, true, true, false, true);
    return true;
}

void Menu_LevelDetailSelectionScene::StoryButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* level = item != nullptr ? static_cast<LevelData*>(item->getUserData()) : nullptr;
    if (level == nullptr) {
        return;
    }
    // Runs before the loading scene is created, as in the other places that start a level.
    GOD::Instance()->InitStartSPLevel();
    MenuFlowSupport::PushScene(SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Loading, {level}));
}
