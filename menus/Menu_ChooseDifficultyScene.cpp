/*
 * Offers three difficulty buttons and sends the player on according to the chosen game. Each
 * button carries its difficulty as its tag, which the shared press handler writes into the game
 * setup held by GOD. The setup must therefore exist before a press can do anything. The handler
 * then opens a task list or the length menu, or starts the first level.
 */
#include "menus/Menu_ChooseDifficultyScene.h"

#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/Menu_ChooseLengthScene.h"

namespace {

struct DifficultyButton {
    const char* caption;
    const char* image;
    GameDifficulty difficulty;
};

// The order here is the order in the row, and the numbers are what ends up in the game setup.
const DifficultyButton kDifficultyButtons[] = {
    {"easy", "btn_Einfach", 0},
    {"medium", "btn_Mittel", 1},
    {"hard", "btn_Schwer", 2},
};

// Both package and storyid have to match, so a line of another package with the same storyid is
// not taken for a park game.
bool IsParkGame(const StoryData* line, int storyId) {
    return line != nullptr && line->package == 0 && line->storyid == storyId;
}

} // namespace

Menu_ChooseDifficultyScene* Menu_ChooseDifficultyScene::create() {
    return engine::createAutoreleased<Menu_ChooseDifficultyScene>();
}

engine::Scene* Menu_ChooseDifficultyScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_ChooseDifficultyScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    std::vector<engine::MenuItem*> items;
    for (const DifficultyButton& button : kDifficultyButtons) {
        MenuFlowSupport::ButtonLook look;
        look.caption = button.caption;
        look.fontSize = 25.0f;
        // The table holds only the stem: btn_Einfach gives btn_Einfach_normal.png and
        // btn_Einfach_selected.png.
        look.normalImage = std::string(button.image) + "_normal.png";
        look.selectedImage = std::string(button.image) + "_selected.png";
        look.textY = -80.0f;
        MenuItemImageFontSound* item = MenuFlowSupport::CreateButton(
            look, [this](engine::Ref* sender) { DificultyButtonPressed(sender); });
        item->setTag(button.difficulty);
        items.push_back(item);
    }
    addChild(MenuFlowSupport::CreateCentredRow(items, 25.0f), kButtonMenuZ);
    CreateNavigationButtons(true, false, false, false, false, true);
    return true;
}

void Menu_ChooseDifficultyScene::DificultyButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    GOD* god = GOD::Instance();
    if (item == nullptr || !god->HasGameSetup()) {
        return;
    }
    // Stored before the next scene is built or the level starts, so that either can already rely
    // on it.
    god->InitDifficulty(item->getTag());
    StoryData* game = god->GetGameSetup()->game;
    // Park game 1 goes to its task list and park game 3 to the length menu. Another game starts
    // its first level; if it has none, the difficulty is set but the screen stays.
    if (IsParkGame(game, 1)) {
        MenuFlowSupport::PushScene(
            SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::BalancingTaskSelection));
    } else if (IsParkGame(game, 3)) {
        MenuFlowSupport::PushScene(Menu_ChooseLengthScene::createScene());
    } else if (game != nullptr && !game->levels.empty()) {
        game->levels.front()->StartLevel();
    }
}
