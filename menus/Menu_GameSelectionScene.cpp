/*
 * Lists the game lines of the story's world as buttons and leads from an unlocked one to the
 * choice of mode. init attaches each line to its button as user data, and StoryButtonPressed reads
 * it back and stores it in the shared game setup. The players are reset both in init and on entry,
 * so coming back from a later scene starts clean too.
 */
#include "menus/Menu_GameSelectionScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryDataProvider.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MessageBox.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/Menu_GameModeSelectionScene.h"

namespace {

// Unlocked lines bring their own caption and images, while locked ones share the padlock. The font
// sizes differ because the scales do: 100 at 0.4 gives 40, 30 at 0.75 gives 22.5, before any
// fitting.
MenuFlowSupport::ButtonLook GameButtonLook(const StoryData& line, bool unlocked) {
    MenuFlowSupport::ButtonLook look;
    look.textY = -80.0f;
    look.fitText = true;
    if (unlocked) {
        look.caption = line.storyButtonNameLoca;
        look.fontSize = 30.0f;
        look.normalImage = line.storyButtonNormal;
        look.selectedImage = line.storyButtonSelected;
        look.padding = engine::Size(40.0f, 0.0f);
        look.scale = 0.75f;
    } else {
        look.caption = "locked";
        look.fontSize = 100.0f;
        look.normalImage = "btn_Sperre_normal.png";
        look.selectedImage = "btn_Sperre_selected.png";
        look.padding = engine::Size(60.0f, 0.0f);
        look.scale = 0.4f;
    }
    return look;
}

// The reaction game draws new random levels whenever its button is pressed.
bool IsReactionGame(const StoryData& line) {
    // Both numbers must match, since the story id alone does not settle the world.
    return line.package == 0 && line.storyid == 2;
}

} // namespace

Menu_GameSelectionScene* Menu_GameSelectionScene::create() {
    return engine::createAutoreleased<Menu_GameSelectionScene>();
}

engine::Scene* Menu_GameSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_GameSelectionScene::init() {
    GOD::Instance()->ResetPlayer();
    if (!Menu_BaseScene::init()) {
        return false;
    }
    const StoryData* story = GetStoryData();
    if (story != nullptr) {
        SetBackgroundImage(story->storyBackground);
    }
    std::vector<engine::MenuItem*> items;
    // Without a story the games of world 0 are listed.
    for (StoryData* line : MenuFlowSupport::LinesOfWorld(StoryDataProvider::Instance()->gameLines,
                                                         story != nullptr ? story->package : 0)) {
        MenuItemImageFontSound* item =
            MenuFlowSupport::CreateButton(GameButtonLook(*line, line->IsStoryIDUnlocked()),
                                          [this](engine::Ref* sender) { StoryButtonPressed(sender); });
        // The pointer is only borrowed and loses its type here; StoryButtonPressed casts it back,
        // so nothing but a StoryData may be stored.
        item->setUserData(line);
        items.push_back(item);
    }
    addChild(MenuFlowSupport::CreateCentredRow(items, 15.0f), 1);
    CreateNavigationButtons(true, false, true, true, false, true);
    return true;
}

void Menu_GameSelectionScene::onEnter() {
    // The layer's plain entry: no buffer clearing, detector observers, state requests or idle timer.
    engine::Layer::onEnter(); // NOLINT(bugprone-parent-virtual-call): the frame's entry is skipped on purpose
    // init runs once, but entry happens again whenever the scene returns to the top of the stack.
    GOD::Instance()->ResetPlayer();
}

void Menu_GameSelectionScene::onExit() {
    engine::Layer::onExit(); // NOLINT(bugprone-parent-virtual-call): as on entry
}

void Menu_GameSelectionScene::StoryButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* line = item != nullptr ? static_cast<StoryData*>(item->getUserData()) : nullptr;
    GOD* god = GOD::Instance();
    if (line == nullptr || !god->HasGameSetup()) {
        return;
    }
    god->GetGameSetup()->game = line;
    if (IsReactionGame(*line)) {
        // The new levels are drawn before the next scene is created, so it meets the finished set.
        StoryDataProvider::Instance()->GenerateRandomReactionGameLevels(line);
    }
    // The lock is asked for again at the press instead of relying on the look chosen in init.
    // Locked buttons stay enabled so that the message can appear.
    if (line->IsStoryIDUnlocked()) {
        MenuFlowSupport::PushScene(Menu_GameModeSelectionScene::createScene());
    } else {
        engine::MessageBox::show(Localization::Instance()->Localize("message_game_not_unlocked"), "");
    }
}
