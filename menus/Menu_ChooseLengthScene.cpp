/*
 * Asks how many card pairs the memory game should use and then starts its first level. The three
 * buttons show the pair count in large type with a caption, and each carries its length value as a
 * tag. The press handler writes that tag into the game setup held by GOD, which must already
 * exist.
 */
#include "menus/Menu_ChooseLengthScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemFontFontSound.h"

namespace {

struct LengthButton {
    const char* caption;
    GameLength length;
};

// The numbers are length values, not pair counts; the row follows this order.
const LengthButton kLengthButtons[] = {{"short", 0}, {"medium", 1}, {"long", 2}};

} // namespace

Menu_ChooseLengthScene* Menu_ChooseLengthScene::create() {
    return engine::createAutoreleased<Menu_ChooseLengthScene>();
}

engine::Scene* Menu_ChooseLengthScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_ChooseLengthScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    Localization* texts = Localization::Instance();
    engine::Label* title =
        engine::Label::createWithTTF(texts->Localize("choose_number_of_card_pairs"), kFont, 45.0f);
    title->setName("choose_number_of_card_pairs");
    title->setTextColor(engine::Color4B::BLACK);
    const engine::Size size = getContentSize();
    // Centred, three quarters of the way up: on a layer of 1024 by 768 that is (512, 576).
    title->setPosition(size.width / 2.0f, size.height * 0.75f);
    addChild(title, kTitleZ);

    std::vector<engine::MenuItem*> items;
    for (const LengthButton& button : kLengthButtons) {
        // The pair count comes from the memory game's own function, so the buttons follow when its
        // numbers change.
        MenuItemFontFontSound* item = MenuItemFontFontSound::create(
            texts->Localize(button.caption), 25.0f,
            std::to_string(DrivingMemoryStateData::GetNumberOfPairsAccordingToGameLength(button.length)),
            85.0f, [this](engine::Ref* sender) { LengthButtonPressed(sender); }, engine::Size::ZERO);
        // Named by the key rather than the translated caption, so the name does not depend on the
        // language.
        item->setName(button.caption);
        item->SetNormalColor(engine::Color4B::WHITE);
        item->setTag(button.length);
        items.push_back(item);
    }
    addChild(MenuFlowSupport::CreateCentredRow(items, 25.0f), kButtonMenuZ);
    CreateNavigationButtons(true, false, false, false, false, true);
    return true;
}

void Menu_ChooseLengthScene::LengthButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    GOD* god = GOD::Instance();
    // Without a game setup there is nowhere to keep the length, so the press is ignored.
    if (item == nullptr || !god->HasGameSetup()) {
        return;
    }
    // The length has to be in place before the level starts below. A game without levels keeps the
    // new length, and the menu stays open.
    god->InitLength(item->getTag());
    StoryData* game = god->GetGameSetup()->game;
    if (game != nullptr && !game->levels.empty()) {
        game->levels.front()->StartLevel();
    }
}
