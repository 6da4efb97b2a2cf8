#include "players/Menu_SelectProfile.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageSound.h"
#include "menus/frame/SoundItemSupport.h"
#include "players/CentredRows.h"
#include "players/Menu_CreateNewProfile.h"
#include "players/PageArrows.h"
#include "players/ProfileWorldImages.h"
#include "players/profiles/PlayerProfileData.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <algorithm>

namespace {

// Four tiles in a row leave room for the page arrows at the screen's edges.
constexpr float kProfileScale = 0.6f;
constexpr float kNameFontSize = 30.0f;
// At the tile's scale the smallest name size is still 14 points on screen.
constexpr float kSmallestNameFontSize = 14.0f / kProfileScale;
// The name keeps clear of the tile's rounded frame.
constexpr float kNameMargin = 30.0f;
// The edit button's width as a share of its tile's, and how far it may reach past the tile: less
// than half the gap between tiles, so it never touches a neighbour.
constexpr float kEditButtonShare = 0.3f;
constexpr float kEditButtonOverhang = 8.0f;
// Room between the edit buttons of the top row and the world's name sign above them.
constexpr float kSignMargin = kEditButtonOverhang + 4.0f;
constexpr float kNewProfileScale = 0.6f;
// The new-profile caption under the button's icon (the icon fills the upper 60 %), fitted to its width.
constexpr float kNewProfileCaptionY = -95.0f;
const engine::Size kNewProfileCaptionRoom(40.0f, 220.0f);

void ReplaceWithStoryHome() {
    SceneRouter::Instance()->OpenAsRoot(SceneRouter::SceneKey::StoryHome);
}

// The photo inside the button's frame, as large as the frame leaves room for.
void AddPhoto(engine::Node* button, const std::string& file) {
    engine::Sprite* photo = SoundItemSupport::CreateSpriteOrEmpty(file);
    const engine::Size frame = button->getContentSize();
    const engine::Size size = photo->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        photo->setScale(std::min((frame.width - 30.0f) / size.width, (frame.height - 60.0f) / size.height));
    }
    photo->setPosition(frame.width / 2.0f, frame.height / 2.0f + 10.0f);
    button->addChild(photo, 1);
}

} // namespace

Menu_SelectProfile* Menu_SelectProfile::create() {
    return engine::createAutoreleased<Menu_SelectProfile>();
}

engine::Scene* Menu_SelectProfile::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_SelectProfile::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    SetBackgroundImage(ProfileWorldImages::Background());
    CreateNavigationButtons(true, false, false, false, false, false);
    ShowPage(0);
    return true;
}

void Menu_SelectProfile::ShowPage(int first) {
    if (m_page != nullptr) {
        m_page->removeFromParent();
        m_page = nullptr;
    }
    const auto& profiles = PlayerProfileDataProvider::GetInstance()->profiles;
    const int count = static_cast<int>(profiles.size());
    m_first = std::max(0, std::min(first, count));
    const int shown = std::min(kPageSize, count - m_first);

    std::vector<engine::MenuItem*> buttons;
    std::vector<engine::MenuItem*> editButtons;
    for (int i = 0; i < shown; ++i) {
        PlayerProfileData* profile = profiles[static_cast<std::size_t>(m_first + i)].get();
        MenuItemImageFontSound* button = MenuItemImageFontSound::create(
            profile->name, kNameFontSize, "btn_empty_normal.png", "btn_empty_selected.png",
            [this, profile](engine::Ref*) { ProfilePressed(profile); }, engine::Size::ZERO, -80.0f);
        button->setName("profile:" + profile->playerId);
        SoundItemSupport::FitLabelWithEllipsis(button->GetLabel(), kNameFontSize, kSmallestNameFontSize,
                                               button->getContentSize().width - kNameMargin);
        button->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
        button->setScale(kProfileScale);
        AddPhoto(button, profile->GetImageFilePath());
        buttons.push_back(button);
        const std::string edit = ProfileWorldImages::EditButton();
        MenuItemImageSound* editButton =
            MenuItemImageSound::create(edit, edit, [this, profile](engine::Ref*) { EditPressed(profile); });
        editButton->setName("edit:" + profile->playerId);
        const float editWidth = editButton->getContentSize().width;
        const float editSize = button->getContentSize().width * kProfileScale * kEditButtonShare;
        editButton->setScale(editWidth > 0.0f ? editSize / editWidth : 1.0f);
        editButtons.push_back(editButton);
    }
    MenuItemImageFontSound* newProfile = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("new_profile"), 40.0f, "btn_Profilneu_normal.png",
        "btn_Profilneu_selected.png", [this](engine::Ref*) { NewProfilePressed(); }, kNewProfileCaptionRoom,
        kNewProfileCaptionY);
    newProfile->setName("new_profile");
    newProfile->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    newProfile->setScale(kNewProfileScale);
    buttons.push_back(newProfile);

    engine::Size cell;
    for (const engine::MenuItem* button : buttons) {
        cell.width = std::max(cell.width, button->getContentSize().width * button->getScaleX());
        cell.height = std::max(cell.height, button->getContentSize().height * button->getScaleY());
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::vector<int> rows = CentredRows::Split(static_cast<int>(buttons.size()), kPerRow);
    // The block of rows in the middle of the screen, or lower when it would cover the world's name sign.
    const float rowCount = static_cast<float>(rows.size());
    const float blockHeight = rowCount * cell.height + (rowCount - 1.0f) * kGap;
    const float highest = MenuFlowSupport::NameSignBottom(GetBackground()) - kSignMargin - blockHeight / 2.0f;
    const engine::Vec2 centre(origin.x + visible.width / 2.0f,
                              std::min(origin.y + visible.height / 2.0f, highest));
    const std::vector<engine::Vec2> positions = CentredRows::Positions(rows, cell, kGap, centre);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setPosition(positions[i]);
    }
    // Each edit button sits on the top right corner of its profile, in front of it.
    for (std::size_t i = 0; i < editButtons.size(); ++i) {
        const engine::Size size = buttons[i]->getContentSize();
        const float corner =
            editButtons[i]->getContentSize().width * editButtons[i]->getScaleX() / 2.0f - kEditButtonOverhang;
        editButtons[i]->setPosition(positions[i] + engine::Vec2(size.width * kProfileScale / 2.0f - corner,
                                                                size.height * kProfileScale / 2.0f - corner));
        buttons.push_back(editButtons[i]);
    }
    PageArrows::Append(
        buttons, m_first > 0, m_first + shown < count, centre.y,
        [this] { ShowPage(std::max(0, m_first - kPageSize)); }, [this] { ShowPage(m_first + kPageSize); });
    m_page = engine::Menu::createWithArray(buttons);
    m_page->setPosition(engine::Vec2::ZERO);
    addChild(m_page, 1);
}

void Menu_SelectProfile::ProfilePressed(PlayerProfileData* profile) {
    GOD::Instance()->SignInPlayer(profile);
    profile->SetAsLastSignedInPlayer();
    ReplaceWithStoryHome();
}

void Menu_SelectProfile::EditPressed(PlayerProfileData* profile) {
    if (engine::Scene* editor = Menu_CreateNewProfile::createScene(profile)) {
        engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.5f, editor));
    }
}

void Menu_SelectProfile::NewProfilePressed() {
    EditPressed(nullptr);
}

void Menu_SelectProfile::BackButtonPressed(engine::Ref* sender) {
    ReplaceWithStoryHome();
}
