/*
 * Takes a group through the choice of player count and colours, then opens the loco choice.
 * CountPressed replaces the row of counts with the row of colours, and each accepted ColorPressed
 * adds a guest to the shared game setup until the count is reached. The setup's player list also
 * serves as the record of taken colours, while two counters here track how far the choice has
 * come. StartChoiceAfresh resets the list and the counters together, since ColorPressed relies on
 * both.
 */
#include "players/Menu_MultiplayerPlayerSelectionScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageSound.h"
#include "players/ProfileWorldImages.h"
#include "players/profiles/PlayerProfileData.h"

#include <memory>
#include <string>

namespace {

constexpr float kButtonScale = 0.6f;
constexpr float kGap = 25.0f;

// A row of buttons centred on the screen, kGap between them, their scale counted.
engine::Menu* CentredRow(const std::vector<engine::MenuItem*>& items) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // The spacing is worked out once, here, so the buttons must have their final scale before they
    // are passed in.
    menu->alignItemsHorizontallyWithPadding(kGap);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    menu->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    return menu;
}

} // namespace

const engine::Color3B Menu_MultiplayerPlayerSelectionScene::kTakenColor(200, 200, 200);

Menu_MultiplayerPlayerSelectionScene* Menu_MultiplayerPlayerSelectionScene::create() {
    return engine::createAutoreleased<Menu_MultiplayerPlayerSelectionScene>();
}

engine::Scene* Menu_MultiplayerPlayerSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_MultiplayerPlayerSelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    // A colour is known by its index in this list, which the button names and ColorPressed use.
    // There are as many colours as the highest player count, so the fourth player still finds one
    // free.
    m_colors = {engine::Color3B(255, 0, 0), engine::Color3B(255, 255, 0), engine::Color3B(0, 255, 0),
                engine::Color3B(0, 0, 255)};
    SetBackgroundImage(ProfileWorldImages::Background());
    CreateNavigationButtons(true, false, false, false, false, false);

    std::vector<engine::MenuItem*> counts;
    for (int count = 2; count <= 4; ++count) {
        const std::string text = std::to_string(count);
        MenuItemImageFontSound* button = MenuItemImageFontSound::create(
            text, 25.0f, "btn_Profilneu_normal.png", "btn_Profilneu_selected.png",
            [this, count](engine::Ref*) { CountPressed(count); });
        button->setName("players:" + text);
        button->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
        button->setScale(kButtonScale);
        counts.push_back(button);
    }
    m_countMenu = CentredRow(counts);
    addChild(m_countMenu, 1);
    // Must follow the creation of the count row, which it shows without a null check.
    StartChoiceAfresh();
    return true;
}

void Menu_MultiplayerPlayerSelectionScene::onEnter() {
    Menu_BaseScene::onEnter();
    // Without this, a return from the loco choice would find the player counter still at the
    // chosen count, and ColorPressed would refuse every tap.
    StartChoiceAfresh();
}

void Menu_MultiplayerPlayerSelectionScene::StartChoiceAfresh() {
    if (GameSetup* setup = GOD::Instance()->GetGameSetup()) {
        // Drops only the pointers to the guests; the records were handed to GOD when they were
        // made.
        setup->players.clear();
    }
    m_chosenCount = 0;
    m_playersSoFar = 0;
    if (m_colorMenu != nullptr) {
        m_colorMenu->removeFromParent();
        // Reset to nullptr because RefreshColorButtons would otherwise try to remove the same menu
        // again.
        m_colorMenu = nullptr;
    }
    // These pointers belong to buttons of the removed menu, so they go with it, and GetColorButton
    // gives nullptr again.
    m_colorButtons.clear();
    m_countMenu->setVisible(true);
    m_countMenu->setEnabled(true);
    ShowCaption(Localization::Instance()->Localize("how_much_player_play"));
}

void Menu_MultiplayerPlayerSelectionScene::ShowCaption(const std::string& text) {
    // One label serves all the captions; later calls only change its text.
    if (m_caption == nullptr) {
        m_caption = engine::Label::createWithTTF(text, kFont, 40.0f);
        m_caption->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        addChild(m_caption, 1);
    } else {
        m_caption->setString(text);
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float header =
        GetHeader() != nullptr ? GetHeader()->getContentSize().height * GetHeaderScale() : 0.0f;
    // Placed anew after each text change, because the height differs between the one-line question
    // and the two-line colour caption. With a screen 768 high, a header of 100 and a caption of
    // 40, y is 768 - 100 - 40 = 628.
    m_caption->setPosition(origin.x + visible.width / 2.0f,
                           origin.y + visible.height - header - m_caption->getContentSize().height);
}

void Menu_MultiplayerPlayerSelectionScene::CountPressed(int count) {
    // Zero stands for "not chosen yet", so a second tap cannot change the count until the choice
    // starts afresh.
    if (m_chosenCount != 0) {
        return;
    }
    m_chosenCount = count;
    m_countMenu->setVisible(false);
    m_countMenu->setEnabled(false);
    RefreshColorButtons();
    ShowColorCaption();
}

bool Menu_MultiplayerPlayerSelectionScene::IsColorTaken(const engine::Color3B& color) const {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    // Without a game setup each colour looks free, but ColorPressed still refuses the choice.
    if (setup == nullptr) {
        return false;
    }
    for (const PlayerProfileData* player : setup->players) {
        if (player != nullptr && player->color == color) {
            return true;
        }
    }
    return false;
}

// Builds the whole row anew instead of recolouring it, so the buttons always follow the player
// list at the time of the call. A player must therefore be in the list before this runs.
void Menu_MultiplayerPlayerSelectionScene::RefreshColorButtons() {
    if (m_colorMenu != nullptr) {
        m_colorMenu->removeFromParent();
    }
    m_colorButtons.clear();
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        MenuItemImageSound* button = MenuItemImageSound::create(
            "btn_color_normal.png", "btn_color_selected.png", [this, i](engine::Ref*) { ColorPressed(i); });
        button->setName("color:" + std::to_string(i));
        button->setScale(kButtonScale);
        const bool taken = IsColorTaken(m_colors[i]);
        button->setColor(taken ? kTakenColor : m_colors[i]);
        button->setEnabled(!taken);
        m_colorButtons.push_back(button);
    }
    m_colorMenu = CentredRow(m_colorButtons);
    addChild(m_colorMenu, 1);
}

void Menu_MultiplayerPlayerSelectionScene::ShowColorCaption() {
    Localization* texts = Localization::Instance();
    // The counter holds the players done, so the one choosing now is one higher: after two choices
    // the caption asks player 3.
    ShowCaption(texts->Localize("player") + " " + std::to_string(m_playersSoFar + 1) + "\n" +
                texts->Localize("which_color_do_you_want_to_play"));
}

engine::MenuItem* Menu_MultiplayerPlayerSelectionScene::GetColorButton(std::size_t colorIndex) const {
    return colorIndex < m_colorButtons.size() ? m_colorButtons[colorIndex] : nullptr;
}

void Menu_MultiplayerPlayerSelectionScene::ColorPressed(std::size_t colorIndex) {
    GameSetup* setup = GOD::Instance()->GetGameSetup();
    // The count check covers both ends: before a count is chosen 0 >= 0 refuses the tap, and after
    // the last of three players 3 >= 3 does.
    if (setup == nullptr || colorIndex >= m_colors.size() || m_playersSoFar >= m_chosenCount ||
        IsColorTaken(m_colors[colorIndex])) {
        return;
    }
    auto guest = std::make_unique<PlayerProfileData>();
    // Uses the counter before it is raised, so the guest gets the same number the caption showed.
    guest->name = Localization::Instance()->Localize("player") + " " + std::to_string(m_playersSoFar + 1);
    guest->color = m_colors[colorIndex];
    // GOD takes ownership of the guest and the list keeps a pointer to it. This comes before the
    // refresh below, which reads the list to grey out the colour just taken.
    setup->players.push_back(GOD::Instance()->AdoptGuestPlayer(std::move(guest)));
    ++m_playersSoFar;
    RefreshColorButtons();
    if (m_playersSoFar < m_chosenCount) {
        ShowColorCaption();
        return;
    }
    // Leaves the start to the scheduler, so the button's callback has returned before the scenes
    // change.
    scheduleOnce([this](float) { StartGame(); }, 0.01f, "StartGame");
}

void Menu_MultiplayerPlayerSelectionScene::StartGame() {
    // The level is set up before the loco scene is created. Pushing keeps this scene underneath,
    // so going back enters it again; if no scene could be made, the players stay here.
    GOD::Instance()->InitStartMPLevel();
    if (engine::Scene* loco = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::LocoSelection)) {
        engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.5f, loco));
    }
}
