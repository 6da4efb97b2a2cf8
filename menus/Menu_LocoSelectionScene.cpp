/*
 * Lets the players choose a locomotive one after another, with a scene for each turn. init
 * remembers the current player's runtime data, the buttons appear after the transition, and a
 * press stores the type there. The turn then passes on in the shared GOD object, and either this
 * scene is pushed again for the next player or the choice of difficulty follows.
 */
#include "menus/Menu_LocoSelectionScene.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/StoryData.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/Menu_ChooseDifficultyScene.h"

namespace {

// The type decides the name and pictures shown, the action what is stored, so both must stand for
// the same locomotive.
struct LocoButton {
    LocoType type;
    void (Menu_LocoSelectionScene::*action)(engine::Ref*);
};

// Slow, normal, fast with the built-in types.
const LocoButton kLocoButtons[3] = {
    {LocoTypeSchnecky, &Menu_LocoSelectionScene::LocoButton2Pressed},
    {LocoTypeNorma, &Menu_LocoSelectionScene::LocoButton0Pressed},
    {LocoTypeSpeedy, &Menu_LocoSelectionScene::LocoButton1Pressed},
};

} // namespace

Menu_LocoSelectionScene* Menu_LocoSelectionScene::create() {
    return engine::createAutoreleased<Menu_LocoSelectionScene>();
}

engine::Scene* Menu_LocoSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_LocoSelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    CreateNavigationButtons(true, false, false, false, false, true);
    GOD* god = GOD::Instance();
    m_player = god->GetCurrentPlayer();
    // Kept from the start of the turn, so the choice goes to this player even after the current
    // player has moved on.
    m_runtimeData = m_player != nullptr ? god->GetRuntimeData(m_player) : nullptr;
    return true;
}

void Menu_LocoSelectionScene::onEnterTransitionDidFinish() {
    Menu_BaseScene::onEnterTransitionDidFinish();
    // The transition also ends when the player returns to this scene, so the menu may be built
    // more than once.
    CreateLocoButtonMenu();
}

void Menu_LocoSelectionScene::CreateLocoButtonMenu() {
    // Takes away the menu of an earlier entry, which would otherwise stay under the new one.
    if (m_locoMenu != nullptr) {
        m_locoMenu->removeFromParent();
        m_locoMenu = nullptr;
    }
    const StoryData* story = GetStoryData();
    std::vector<engine::MenuItem*> items;
    for (const LocoButton& button : kLocoButtons) {
        MenuFlowSupport::ButtonLook look;
        if (story != nullptr) {
            // The type serves as the index into the story's locomotives, so its values must match
            // their order.
            const StoryData::Loco& loco = story->locos[static_cast<std::size_t>(button.type)];
            look.caption = loco.name;
            look.normalImage = loco.button;
            look.selectedImage = loco.buttonInactive;
        }
        look.localised = false;
        look.fontSize = 25.0f;
        look.textY = -80.0f;
        look.whiteCaption = false;
        const auto action = button.action;
        items.push_back(MenuFlowSupport::CreateButton(
            look, [this, action](engine::Ref* sender) { (this->*action)(sender); }));
    }
    m_locoMenu = MenuFlowSupport::CreateCentredRow(items, 25.0f);
    addChild(m_locoMenu, kLocoMenuZ);
}

void Menu_LocoSelectionScene::ChooseLoco(LocoType type) {
    if (m_runtimeData != nullptr) {
        m_runtimeData->selectedLocoType = type;
    }
    // Has to follow the store above, because it checks the types of all players, this one
    // included.
    LocoButtonPressed_ChangeScene();
}

void Menu_LocoSelectionScene::LocoButton0Pressed(engine::Ref* sender) {
    ChooseLoco(LocoTypeNorma);
}

void Menu_LocoSelectionScene::LocoButton1Pressed(engine::Ref* sender) {
    ChooseLoco(LocoTypeSpeedy);
}

// The handler numbers do not follow the screen: number 2 belongs to the first button of the row.
void Menu_LocoSelectionScene::LocoButton2Pressed(engine::Ref* sender) {
    ChooseLoco(LocoTypeSchnecky);
}

void Menu_LocoSelectionScene::LocoButtonPressed_ChangeScene() {
    GOD* god = GOD::Instance();
    // Moves on before the next scene is created, since its init takes whoever is current then.
    god->SetNextPlayerAsCurrentPlayer();
    // With two players, the first choice leaves the second at LocoTypeNone and this scene comes
    // again; after the second choice the difficulty follows. A player without runtime data does
    // not hold the others up.
    bool everyoneChose = true;
    for (int i = 0; i < god->PlayerCount(); ++i) {
        const RuntimeData* runtime = god->GetRuntimeData(god->GetPlayerAtPosition(i));
        if (runtime != nullptr && runtime->selectedLocoType == LocoTypeNone) {
            everyoneChose = false;
        }
    }
    MenuFlowSupport::PushScene(everyoneChose ? Menu_ChooseDifficultyScene::createScene()
                                             : Menu_LocoSelectionScene::createScene());
}
