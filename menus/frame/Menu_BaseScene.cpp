/*
 * Builds the frame that menu screens share (header, navigation buttons, pop-up, link icon, debug
 * triggers) and ties it to the train link. init() makes the header first, because its scale sizes
 * and places nearly everything added later. While the screen is on stage, onEnter() has registered
 * the observers and update() drives the network and the link icon; onExit() takes the observers
 * off again. Detector notifications set the trigger buttons, and pressing a trigger button posts a
 * detector report of its own. An idle countdown shared by all screens can start an animation when
 * nobody touches the display.
 */
#include "menus/frame/Menu_BaseScene.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"
#include "content/explanations/TutorialDataProvider.h"
#include "engine/actions/TintTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "link/DetectorData.h"
#include "link/Network.h"
#include "menus/frame/EmergencyStopKeys.h"
#include "menus/frame/EmergencyStopNotice.h"
#include "menus/frame/HoldToOpenButton.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/PopupController.h"
#include "menus/frame/ScreenNarration.h"
#include "menus/frame/SoundItemSupport.h"
#include "menus/frame/TriggerButton.h"
#include "menus/frame/TutorialTextImageViewController.h"
#include "menus/frame/WorldNameSign.h"
#include "players/profiles/PlayerProfileData.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds left until the idle animation. It lives outside the class instances so that the
// countdown is one and the same across scenes; a negative value means it is off or has run out.
float g_userInteractionTimer = -1.0f;

// The order matches the trigger positions A to E, and both AddObservers and onExit take the names
// from here, so that each registration is removed under the same name.
const char* const kTriggerNotifications[5] = {
    "NotificationRailroadTriggerAChanged", "NotificationRailroadTriggerBChanged",
    "NotificationRailroadTriggerCChanged", "NotificationRailroadTriggerDChanged",
    "NotificationRailroadTriggerEChanged"};

// The visible area need not start at (0, 0), so the screen positions below add this origin.
engine::Vec2 Origin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

engine::Size Visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

} // namespace

float Menu_BaseScene::GetUserInteractionTimer() {
    return g_userInteractionTimer;
}

void Menu_BaseScene::SetUserInteractionTimer(float seconds) {
    g_userInteractionTimer = seconds;
}

// The setting is read on every call and counts as off when it was never stored. update() therefore
// notices a change at once, while the touch listener depends on the value at the time of init().
bool Menu_BaseScene::IsMesseVersion() {
    return engine::UserDefault::getInstance().getBoolForKey(kMesseSetting, false);
}

bool Menu_BaseScene::AreDebugButtonsActive() {
    return engine::UserDefault::getInstance().getBoolForKey(kDebugButtonsSetting, false);
}

// A null layer gives a null scene, so a failed layer creation can be passed straight through and
// checked once by the caller.
engine::Scene* Menu_BaseScene::createSceneWithLayer(engine::Layer* layer) {
    if (layer == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool Menu_BaseScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();

    // There may be no game setup yet, in which case the ordinary header is used.
    const StoryData* story = GetStoryData();
    m_header = SoundItemSupport::CreateSpriteOrEmpty(
        story != nullptr && story->package == 1 ? kDetectiveHeaderImage : kHeaderImage);

    m_locoDrivesToStartLabel = engine::Label::createWithTTF(
        Localization::Instance()->Localize("loco_drives_to_start"), kFont, 40.0f);
    m_locoDrivesToStartLabel->setName("loco_drives_to_start");
    // It lies over the track picture or the task's own picture: an edge keeps it readable on both.
    m_locoDrivesToStartLabel->enableOutline(engine::Color4B::BLACK, 2.0f);
    m_locoDrivesToStartLabel->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    m_locoDrivesToStartLabel->setVisible(false);
    addChild(m_locoDrivesToStartLabel, kLocoLabelZ);

    const float headerWidth = m_header->getContentSize().width;
    // The header is stretched to the full visible width. An empty sprite has width 0, and the
    // scale then stays 1 instead of dividing by zero.
    const float s = headerWidth > 0.0f ? visible.width / headerWidth : 1.0f;
    const float headerHeight = m_header->getContentSize().height;

    // The pop-up is centred in the space under the header. With 1024 x 768 visible and a header of
    // 2048 x 200, s is 0.5, the header takes 100, and the pop-up's centre is at 334.
    m_popup = PopupController::create();
    if (m_popup != nullptr) {
        m_popup->setPosition(origin.x + visible.width / 2.0f,
                             origin.y + (visible.height - headerHeight * s) / 2.0f);
        m_popup->setVisible(false);
        addChild(m_popup, kPopupZ);
    }

    m_header->setScale(s);
    m_header->setPosition(origin.x + visible.width / 2.0f,
                          origin.y + visible.height - headerHeight * s / 2.0f);
    addChild(m_header, kHeaderZ);

    m_textImageOverlay = TutorialTextImageViewController::create(this);
    if (m_textImageOverlay != nullptr) {
        m_textImageOverlay->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
        addChild(m_textImageOverlay, kPopupZ);
    }

    // Without this the engine would not call update(), and the network would get no time from this
    // screen.
    scheduleUpdate();
    addChild(EmergencyStopKeys::create([this] { EmergencyStopPressed(); }));

    // Each touch that reaches this layer restarts the idle countdown. Returning true claims the
    // touch, and with swallowing on it does not go on to listeners behind. The handlers capture
    // nothing, since the countdown is not a member.
    if (IsMesseVersion()) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
            SetUserInteractionTimer(kIdleTimeout);
            return true;
        };
        listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
    }
    return true;
}

void Menu_BaseScene::UseHeaderImage(const std::string& file) {
    if (m_header != nullptr) {
        // Scale and position stay as init() worked them out for the first picture, so a
        // replacement should have the same size.
        m_header->setTexture(file);
    }
}

float Menu_BaseScene::GetHeaderScale() const {
    return m_header != nullptr ? m_header->getScale() : 1.0f;
}

// Uses the scaled header height: with 1024 x 768 visible and a header 200 high at scale 0.5, the
// area is 1024 x 668. A header taller than the screen gives height 0, not a negative one.
engine::Rect Menu_BaseScene::GetAreaBelowHeader() const {
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float header =
        m_header != nullptr ? m_header->getContentSize().height * m_header->getScaleY() : 0.0f;
    return engine::Rect(origin.x, origin.y, visible.width, std::max(0.0f, visible.height - header));
}

// Shared by all screens, so the notice appears once per program run and not on each screen.
bool Menu_BaseScene::s_soundNoticeShown = false;

void Menu_BaseScene::ShowSoundNoticeOnce() {
    // The flag is set only after a device was found missing, so a device that disappears later is
    // still reported on the next screen entered.
    if (s_soundNoticeShown || !engine::AudioEngine::getInstance().isDeviceMissing()) {
        return;
    }
    s_soundNoticeShown = true;
    MenuItemImageFontSound* notice = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("no_sound_device"), 30.0f, "btn_empty_rectangle_normal.png",
        "btn_empty_rectangle_selected.png",
        [this](engine::Ref*) {
            // This removes the very button whose callback is running. That works because
            // MenuItemImageFontSound::activate() holds a reference to the item until it is done.
            m_soundNotice->removeFromParent();
            m_soundNotice = nullptr;
        },
        engine::Size(40.0f, 20.0f));
    notice->setName("no_sound_device");
    notice->UseSound(false);
    notice->SetTextColors(engine::Color4B::BLACK, engine::Color4B::BLACK);
    notice->setScale(0.8f);
    m_soundNotice = engine::Menu::create(notice);
    // The button is drawn at 0.8, so its centre goes half the scaled height plus 10 above the
    // bottom. A height of 100 gives 50, which leaves a gap of 10 below it.
    m_soundNotice->setPosition(Origin().x + Visible().width / 2.0f,
                               Origin().y + notice->getContentSize().height * 0.8f / 2.0f + 10.0f);
    addChild(m_soundNotice, kLocoLabelZ + 1);
}

// The order matters: the buffer is cleared before the new requests so that their answers are not
// thrown away, and the observers are in place before the requests so that no answer goes unheard.
void Menu_BaseScene::onEnter() {
    engine::Layer::onEnter();
    ShowSoundNoticeOnce();
    Network& network = Network::Instance();
    network.clearBuffer();
    AddObservers();
    network.SendGetDetectorStates();
    network.SendGetDetectorStatesRFID();
    if (IsMesseVersion()) {
        // Entering a screen counts as activity and gives the full idle time again.
        SetUserInteractionTimer(kIdleTimeout);
    }
    // This speaks a clip that was set before the screen was on stage, and repeats it when the
    // screen is entered again.
    ScreenNarration::Speak(this, m_spokenText);
}

void Menu_BaseScene::SpeakText(const std::string& clip) {
    // Setting the same clip again does not restart it, so callers may repeat the call freely.
    if (clip == m_spokenText) {
        return;
    }
    m_spokenText = clip;
    if (clip.empty()) {
        // An empty clip ends the narration. A clip set while the screen is off stage is only
        // stored, and onEnter() speaks it.
        ScreenNarration::StopFor(this);
    } else if (isRunning()) {
        ScreenNarration::Speak(this, clip);
    }
}

// The handlers hold a bare pointer to this layer, so each name added here needs its removal in
// onExit(), or a notification could reach a layer that is gone. Pairing them with onEnter() also
// keeps a covered screen from reacting.
void Menu_BaseScene::AddObservers() {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, "NotificationGetLocoNetDetector",
                       [this](engine::Ref* object) { DetectorNotification(object); });
    center.addObserver(this, "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED",
                       [this](engine::Ref* object) { WrongTriggerDetected(object); });
    center.addObserver(this, kTriggerNotifications[0],
                       [this](engine::Ref* object) { RailroadTriggerAChanged(object); });
    center.addObserver(this, kTriggerNotifications[1],
                       [this](engine::Ref* object) { RailroadTriggerBChanged(object); });
    center.addObserver(this, kTriggerNotifications[2],
                       [this](engine::Ref* object) { RailroadTriggerCChanged(object); });
    center.addObserver(this, kTriggerNotifications[3],
                       [this](engine::Ref* object) { RailroadTriggerDChanged(object); });
    center.addObserver(this, kTriggerNotifications[4],
                       [this](engine::Ref* object) { RailroadTriggerEChanged(object); });
}

void Menu_BaseScene::onExit() {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.removeObserver(this, "NotificationGetLocoNetDetector");
    center.removeObserver(this, "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED");
    for (const char* name : kTriggerNotifications) {
        center.removeObserver(this, name);
    }
    ScreenNarration::StopFor(this);
    engine::Layer::onExit();
}

// An override has to call this one, or the network and the link icon stand still while that screen
// is shown.
void Menu_BaseScene::update(float dt) {
    Network::Instance().update(dt);
    updateWifiIcon();
    if (IsMesseVersion()) {
        // Runs only with the setting on, so otherwise the countdown keeps its value and nothing
        // starts by itself.
        UpdateUserInteractionTimer(dt);
    }
}

// The key serves as both translation key and node name, and image is a stem: "btn_Back" stands for
// btn_Back_normal.png and btn_Back_selected.png. The caption is left-aligned at a fixed x beside
// the icon and shrunk to the room that remains. The scale follows the header's.
MenuItemImageFontSound* Menu_BaseScene::CreateHeaderButton(const std::string& key, float fontSize,
                                                           const std::string& image,
                                                           void (Menu_BaseScene::*action)(engine::Ref*)) {
    MenuItemImageFontSound* button = MenuItemImageFontSound::create(
        Localization::Instance()->Localize(key), fontSize, image + "_normal.png", image + "_selected.png",
        [this, action](engine::Ref* sender) { (this->*action)(sender); },
        engine::Size(kIconButtonRightMargin, 0.0f), 0.0f, kIconButtonCaptionX, true, false);
    button->setName(key);
    button->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    button->setScale(GetHeaderScale());
    return button;
}

engine::Menu* Menu_BaseScene::CreateHeaderMenu(const std::vector<engine::MenuItem*>& items) {
    // An empty list must stop here: items.size() - 1 would wrap around, and items.front() would
    // not exist.
    if (items.empty()) {
        return nullptr;
    }
    const float s = GetHeaderScale();
    const float p = std::trunc(7.0f * s);
    // Three buttons 100 wide at scale 0.5 give p = 3 and a width of 2 * 3 + 3 * 50 = 156. The
    // menu's centre goes to 78, so that its left edge meets the visible edge.
    float width = p * static_cast<float>(items.size() - 1);
    for (const engine::MenuItem* item : items) {
        width += item->getContentSize().width * item->getScaleX();
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(p);
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float y = origin.y + visible.height - items.front()->getContentSize().height * s / 2.0f - p;
    // Every header menu starts out at the left; LayOutRightMenu() then moves the right one and
    // keeps this height.
    menu->setPosition(origin.x + width / 2.0f, y);
    addChild(menu, kHeaderButtonsZ);
    return menu;
}

void Menu_BaseScene::LayOutRightMenu() {
    if (m_rightMenu == nullptr) {
        return;
    }
    // Only the shown buttons take room, so a hidden rules button leaves no gap towards the left menu.
    const float p = std::trunc(7.0f * GetHeaderScale());
    std::vector<engine::Node*> shown;
    float width = 0.0f;
    for (engine::Node* item : m_rightMenu->getChildren()) {
        if (item->isVisible()) {
            width += (shown.empty() ? 0.0f : p) + item->getContentSize().width * item->getScaleX();
            shown.push_back(item);
        }
    }
    // Item positions count from the menu's own centre. Two shown buttons, each 50 wide after
    // scaling, with p = 3 make a width of 103: the row starts at -51.5, and with centred anchors
    // the buttons sit at -26.5 and 26.5.
    float x = -width / 2.0f;
    for (engine::Node* item : shown) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPositionX(x + w * item->getAnchorPoint().x);
        x += w + p;
    }
    // The row ends p to the left of the link icon, or of the visible edge when there is no icon.
    const float iconLeft =
        m_wifiIcon != nullptr
            ? m_wifiIcon->getPositionX() - m_wifiIcon->getContentSize().width * m_wifiIcon->getScaleX() / 2.0f
            : Origin().x + Visible().width;
    m_rightMenu->setPositionX(iconLeft - p - width / 2.0f);
}

// May be called again to change the set of buttons, since the old menus are removed first. The
// logo goes too, because it shares the top left corner with the left menu; a screen that wants the
// logo has to add it afterwards.
void Menu_BaseScene::CreateNavigationButtons(bool back, bool exit, bool about, bool world, bool menu,
                                             bool profile) {
    for (engine::Menu** old : {&m_leftMenu, &m_rightMenu}) {
        if (*old != nullptr) {
            (*old)->removeFromParent();
            *old = nullptr;
        }
    }
    if (m_logo != nullptr) {
        m_logo->removeFromParent();
        m_logo = nullptr;
    }
    // These two point at items of the menu just removed and must not be used any more.
    m_rulesButton = nullptr;
    m_profileButton = nullptr;

    std::vector<engine::MenuItem*> leftItems;
    std::vector<engine::MenuItem*> rightItems;
    if (back) {
        leftItems.push_back(
            CreateHeaderButton("back", 20.0f, "btn_Back", &Menu_BaseScene::BackButtonPressed));
    }
    if (menu) {
        leftItems.push_back(
            CreateHeaderButton("menu", 20.0f, "btn_Menue", &Menu_BaseScene::menuButtonPressed));
    }
    if (world) {
        leftItems.push_back(
            CreateHeaderButton("select_level", 20.0f, "btn_World", &Menu_BaseScene::LevelButtonPressed));
    }
    if (exit) {
        rightItems.push_back(
            CreateHeaderButton("exit", 20.0f, "btn_Exit", &Menu_BaseScene::CloseButtonPressed));
    }
    // The rules button is always made but stays hidden and disabled until CreateRulesButton()
    // gives it a level. The right menu is therefore never empty.
    m_rulesButton = CreateHeaderButton("rules", 18.0f, "btn_Rules", &Menu_BaseScene::RulesButtonPressed);
    m_rulesButton->setVisible(false);
    m_rulesButton->setEnabled(false);
    rightItems.push_back(m_rulesButton);
    if (profile) {
        // It starts without a picture; CreatePlayerImage() below fills it in.
        m_profileButton = MenuItemImageInImageFontSound::create(
            "", 20.0f, "btn_empty_small_quad_normal.png", "btn_empty_small_quad_selected.png", "",
            [this](engine::Ref* sender) { ChangeProfileButtonPressed(sender); }, 25.0f);
        m_profileButton->setScale(GetHeaderScale());
        rightItems.push_back(m_profileButton);
    }
    if (about) {
        rightItems.push_back(
            CreateHeaderButton("about", 20.0f, "btn_About", &Menu_BaseScene::AboutButtonPressed));
    }

    // The icon has to exist before LayOutRightMenu(), which takes the row's right end from it.
    CreateWifiIcon();
    m_leftMenu = CreateHeaderMenu(leftItems);
    m_rightMenu = CreateHeaderMenu(rightItems);
    LayOutRightMenu();
    CreatePlayerImage();
    if (m_profileButton != nullptr) {
        // The player cannot be changed in the middle of a game, with one player or several.
        m_profileButton->setEnabled(!GOD::Instance()->IsGames());
    }
}

void Menu_BaseScene::CreateWifiIcon() {
    if (m_wifiIcon != nullptr) {
        m_wifiIcon->removeFromParent();
    }
    m_wifiIcon = SoundItemSupport::CreateSpriteOrEmpty(kWifiEnabledImage);
    m_wifiIcon->setName(kWifiEnabledImage);
    // Neither picture's tag: the first update below shows the link's state from the first frame.
    m_wifiIcon->setTag(-1);
    const float s = GetHeaderScale();
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    // At the header's right end, the header buttons to its left.
    m_wifiIcon->setScale(s);
    m_wifiIcon->setPosition(
        origin.x + visible.width - m_wifiIcon->getContentSize().width * s / 2.0f - std::trunc(7.0f * s),
        origin.y + visible.height - m_wifiIcon->getContentSize().height / 2.0f - std::trunc(7.0f * s));
    addChild(m_wifiIcon, kHeaderButtonsZ);
    // Sets the right picture at once instead of waiting for the next update().
    updateWifiIcon();
}

// The tag remembers which picture is showing, 0 for connected and 1 for not. As this runs each
// frame, the texture is only swapped when the state has changed.
void Menu_BaseScene::updateWifiIcon() {
    if (m_wifiIcon == nullptr) {
        return;
    }
    const bool connected = Network::Instance().isConnectedWithLoco();
    if (connected && m_wifiIcon->getTag() != 0) {
        m_wifiIcon->setTexture(kWifiEnabledImage);
        m_wifiIcon->setTag(0);
    } else if (!connected && m_wifiIcon->getTag() != 1) {
        m_wifiIcon->setTexture(kWifiDisabledImage);
        m_wifiIcon->setTag(1);
    }
}

void Menu_BaseScene::CreatePlayerImage() {
    GOD* god = GOD::Instance();
    PlayerProfileData* player = god->GetCurrentPlayer();
    // Screens without a profile button have nothing to fill.
    if (m_profileButton == nullptr) {
        return;
    }
    if (player == nullptr) {
        // The silhouette says what the button is for before anyone has signed in.
        m_profileButton->setImage(PlayerProfileData::kNoPhotoImage, false);
        return;
    }
    // In a multiplayer game the player is shown as a chip in their own colour instead of a photo.
    // The tint has to start after setImage(), which stops all actions on the picture.
    if (god->IsGames() && god->IsMultiplayer()) {
        m_profileButton->setImage("btn_color_normal.png", false);
        if (engine::Sprite* chip = m_profileButton->GetFrontImage()) {
            chip->runAction(engine::TintTo::create(0.0f, player->color));
        }
        m_profileButton->setEnabled(false);
    } else {
        // An empty path leaves the button's picture as it was, since setImage() ignores it.
        m_profileButton->setImage(player->GetImageFilePath(), false);
    }
}

// Replaces the earlier background, if there is one. The picture is scaled by width alone and keeps
// its proportions, so its height may differ from the screen's; an empty sprite is not scaled, as
// its width of 0 cannot be divided by.
void Menu_BaseScene::SetBackgroundImage(const std::string& file) {
    if (m_background != nullptr) {
        m_background->removeFromParent();
    }
    m_background = SoundItemSupport::CreateSpriteOrEmpty(file);
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float width = m_background->getContentSize().width;
    if (width > 0.0f) {
        m_background->setScale(visible.width / width);
    }
    m_background->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    addChild(m_background, -9999);
    // A world's home picture carries the world's name in the player's language.
    for (const auto& line : StoryDataProvider::Instance()->storyLines) {
        // The first story line with this home picture decides the sign. The check for an empty
        // name keeps it from matching a line that has no picture.
        if (line != nullptr && !file.empty() && file == line->storyBackground) {
            WorldNameSign::AddTo(m_background, line->package);
            break;
        }
    }
}

void Menu_BaseScene::CreateSceneCaption(const std::string& text) {
    if (m_caption != nullptr) {
        m_caption->removeFromParent();
    }
    m_caption = engine::Label::createWithTTF(text, kFont, 35.0f);
    // White on the sky and on every other world's picture.
    SoundItemSupport::EdgeCaption(m_caption);
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float headerHeight = m_header != nullptr ? m_header->getContentSize().height : 0.0f;
    // The centre lies one full caption height under the header, which leaves a gap of half that
    // height. With 768 visible, 100 of header and a caption 40 high, the centre is at 628 and the
    // gap is 20.
    m_caption->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height -
                                                                m_caption->getContentSize().height -
                                                                headerHeight * GetHeaderScale());
    addChild(m_caption, 1);
}

void Menu_BaseScene::CreateHalvorLogo() {
    if (m_logo != nullptr) {
        m_logo->removeFromParent();
    }
    m_logo = SoundItemSupport::CreateSpriteOrEmpty("halvorlogo.png");
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float s = GetHeaderScale();
    m_logo->setScale(s);
    // The logo keeps a small scaled margin from the left edge and touches the top edge.
    m_logo->setPosition(origin.x + m_logo->getContentSize().width * s / 2.0f + std::trunc(7.0f * s),
                        origin.y + visible.height - m_logo->getContentSize().height * s / 2.0f);
    addChild(m_logo, kHeaderButtonsZ);
}

// The margin is measured to the button's centre, so a circle of kRadius stays 20 away from the
// right and bottom edges. Nothing here removes an earlier button, so call it once for a screen.
void Menu_BaseScene::AddParentsCornerButton() {
    HoldToOpenButton* button = HoldToOpenButton::create(Localization::Instance()->Localize("parents_corner"),
                                                        [this] { OpenParentsCorner(); });
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const float margin = HoldToOpenButton::kRadius + 20.0f;
    button->setPosition(origin.x + visible.width - margin, origin.y + margin);
    addChild(button, kHeaderButtonsZ);
}

void Menu_BaseScene::OpenParentsCorner() {
    // If no scene can be made, the current one simply stays. Otherwise the new one is pushed on
    // top, so that leaving it returns here.
    if (engine::Scene* scene = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::ParentsCorner)) {
        engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.5f, scene));
    }
}

// Needs CreateNavigationButtons() first and does nothing without the button. The level is kept as
// a bare pointer and has to outlive the button's use. RulesButtonPressed() casts it back
// unchecked, so only a LevelData may be stored there.
void Menu_BaseScene::CreateRulesButton(LevelData* level) {
    if (m_rulesButton == nullptr) {
        return;
    }
    m_rulesButton->setUserData(level);
    m_rulesButton->setVisible(true);
    m_rulesButton->setEnabled(true);
    // The button now takes up room, so the row has to be spaced again.
    LayOutRightMenu();
}

// The label comes from init(), so this must not be called before init() has succeeded.
void Menu_BaseScene::SetLocoDrivesToStartLabelVisible(bool visible) {
    m_locoDrivesToStartLabel->setVisible(visible);
}

// Gives null while no game setup exists, so callers have to check the result.
StoryData* Menu_BaseScene::GetStoryData() const {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    return setup != nullptr ? setup->story : nullptr;
}

// Builds the five trigger buttons afresh, for instance after the story has changed. They are made
// even without the debug setting, so that detector notifications always have a button to keep the
// state in.
void Menu_BaseScene::AddDetectorButtons() {
    if (m_debugTriggerMenu != nullptr) {
        m_debugTriggerMenu->removeFromParent();
        m_debugTriggerMenu = nullptr;
    }
    if (m_hiddenButtonMenu != nullptr) {
        m_hiddenButtonMenu->removeFromParent();
        m_hiddenButtonMenu = nullptr;
    }
    const StoryData* story = GetStoryData();
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 5; ++i) {
        const auto position = static_cast<RailroadTriggerPosition>(i);
        const ActionPoint* point = story != nullptr ? story->GetActionPoint(position) : nullptr;
        // A trigger takes the name of its action point in the story. Without a story, a point or a
        // name it falls back to its letter: i = 2 gives "C".
        const std::string key = point != nullptr && !point->locaName.empty()
                                    ? point->locaName
                                    : std::string(1, static_cast<char>('A' + i));
        TriggerButton* button =
            TriggerButton::create(Localization::Instance()->Localize(key),
                                  [this, position](engine::Ref*) { TriggerButtonPressed(position); });
        button->setName(key);
        m_triggerButtons[static_cast<std::size_t>(i)] = button;
        items.push_back(button);
    }
    m_debugTriggerMenu = engine::Menu::createWithArray(items);
    m_debugTriggerMenu->alignItemsHorizontally();
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    m_debugTriggerMenu->setPosition(origin.x + visible.width / 2.0f,
                                    origin.y + visible.height -
                                        2.0f * items.front()->getContentSize().height);
    // Both flags start out false and are flipped together in HiddenButtonPressed(), so a hidden
    // row is also a disabled one.
    m_debugTriggerMenu->setVisible(false);
    m_debugTriggerMenu->setEnabled(false);
    addChild(m_debugTriggerMenu, kHeaderButtonsZ);

    // The corner button is the way to bring up the trigger row, and it exists only with the debug
    // setting on. It lies at the pop-up's depth in the top right corner.
    if (AreDebugButtonsActive()) {
        auto* hidden =
            engine::MenuItemSprite::create(SoundItemSupport::CreateSpriteOrEmpty(kHiddenButtonImage),
                                           SoundItemSupport::CreateSpriteOrEmpty(kHiddenButtonImage),
                                           [this](engine::Ref* sender) { HiddenButtonPressed(sender); });
        hidden->setName(kHiddenButtonImage);
        const engine::Size size = hidden->getContentSize();
        m_hiddenButtonMenu = engine::Menu::create(hidden);
        m_hiddenButtonMenu->setPosition(origin.x + visible.width - size.width / 2.0f,
                                        origin.y + visible.height - size.height / 2.0f);
        // The menu itself is already placed in the corner, so the item sits at the menu's own
        // centre.
        hidden->setPosition(engine::Vec2::ZERO);
        addChild(m_hiddenButtonMenu, kPopupZ);
    }
}

TriggerButton* Menu_BaseScene::GetTriggerButton(RailroadTriggerPosition position) const {
    // A position outside A to E would index past the five buttons; callers take null as having no
    // button.
    if (position < RailroadTriggerPositionA || position > RailroadTriggerPositionE) {
        return nullptr;
    }
    return m_triggerButtons[static_cast<std::size_t>(position)];
}

void Menu_BaseScene::HiddenButtonPressed(engine::Ref* sender) {
    ++m_hiddenTapCount;
    // The third tap flips the row, and three more flip it back. The taps need not be quick,
    // because the count has no time limit.
    if (m_hiddenTapCount < 3 || m_debugTriggerMenu == nullptr) {
        return;
    }
    m_hiddenTapCount = 0;
    m_debugTriggerMenu->setVisible(!m_debugTriggerMenu->isVisible());
    m_debugTriggerMenu->setEnabled(!m_debugTriggerMenu->isEnabled());
}

// Plays the part of a detector: the button flips first, then a report with the new state is
// posted. The first press on an inactive button reports the position as occupied, the next one as
// free.
void Menu_BaseScene::TriggerButtonPressed(RailroadTriggerPosition position) {
    TriggerButton* button = GetTriggerButton(position);
    if (button == nullptr) {
        return;
    }
    button->setActive(!button->isActive());
    DetectorData::Owned report = DetectorData::create();
    report->SetPosition(position);
    report->SetOccupied(button->isActive());
    report->postNotifications();
}

void Menu_BaseScene::EmergencyStopPressed() {
    // The stop goes out before the notice is built, so that the train does not wait for the
    // display.
    Network::Instance().SendStop();
    ShowEmergencyStopNotice(EmergencyStopNotice::createBrief());
}

void Menu_BaseScene::ShowEmergencyStopNotice(EmergencyStopNotice* notice) {
    EmergencyStopNotice::ShowOn(this, notice);
}

EmergencyStopNotice* Menu_BaseScene::GetEmergencyStopNotice() const {
    return EmergencyStopNotice::FindOn(this);
}

// A null object or one of another type fails the cast, and the button keeps its state. It only
// mirrors the value here and posts no report.
void Menu_BaseScene::SetTriggerButtonActive(RailroadTriggerPosition position, engine::Ref* occupied) {
    TriggerButton* button = GetTriggerButton(position);
    auto* value = dynamic_cast<engine::BoolValue*>(occupied);
    if (button != nullptr && value != nullptr) {
        button->setActive(value->get());
    }
}

// The notification's name tells which trigger it was and its object holds only the state, so each
// of these five handlers supplies its own position.
void Menu_BaseScene::RailroadTriggerAChanged(engine::Ref* occupied) {
    SetTriggerButtonActive(RailroadTriggerPositionA, occupied);
}

void Menu_BaseScene::RailroadTriggerBChanged(engine::Ref* occupied) {
    SetTriggerButtonActive(RailroadTriggerPositionB, occupied);
}

void Menu_BaseScene::RailroadTriggerCChanged(engine::Ref* occupied) {
    SetTriggerButtonActive(RailroadTriggerPositionC, occupied);
}

void Menu_BaseScene::RailroadTriggerDChanged(engine::Ref* occupied) {
    SetTriggerButtonActive(RailroadTriggerPositionD, occupied);
}

void Menu_BaseScene::RailroadTriggerEChanged(engine::Ref* occupied) {
    SetTriggerButtonActive(RailroadTriggerPositionE, occupied);
}

// The pop-up is hidden and not removed, so the same one can be shown again.
void Menu_BaseScene::CustomCallbackCall() {
    if (m_popup != nullptr) {
        m_popup->setVisible(false);
    }
}

// The button number is not looked at: whichever button was pressed, the pop-up closes.
void Menu_BaseScene::CustomCallbackCallButtonPressed(int button) {
    if (m_popup != nullptr) {
        m_popup->setVisible(false);
    }
}

void Menu_BaseScene::BackButtonPressed(engine::Ref* sender) {
    engine::Director::getInstance()->popScene();
}

void Menu_BaseScene::menuButtonPressed(engine::Ref* sender) {
    // The train is halted before its screen goes away.
    Network::Instance().SendSpeed(0, true);
    // Back to the first scene pushed above the root menu.
    engine::Director::getInstance()->popToSceneStackLevel(2);
}

void Menu_BaseScene::LevelButtonPressed(engine::Ref* sender) {
    engine::Director* director = engine::Director::getInstance();
    // Popping first leaves a single scene, which the story selection then replaces, so the screens
    // passed on the way do not pile up. If the scene cannot be made, the root scene is what
    // remains.
    director->popToRootScene();
    if (engine::Scene* scene = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::StorySelection)) {
        director->replaceScene(scene);
    }
}

void Menu_BaseScene::CloseButtonPressed(engine::Ref* sender) {
    engine::Director::getInstance()->end();
}

void Menu_BaseScene::ChangeProfileButtonPressed(engine::Ref* sender) {
    engine::Director* director = engine::Director::getInstance();
    // The same route as for the story selection: clear the stack down to one scene, then replace
    // that one.
    director->popToRootScene();
    if (engine::Scene* scene = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::SelectProfile)) {
        director->replaceScene(scene);
    }
}

void Menu_BaseScene::AboutButtonPressed(engine::Ref* sender) {
    if (engine::Scene* scene = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::About)) {
        // The screen is pushed and not swapped in, so its back button can return to this one.
        engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.5f, scene));
    }
}

void Menu_BaseScene::RulesButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // The level was attached by CreateRulesButton(). Without it, its state or the overlay there is
    // nothing to show, and the same goes for a story type that has no tutorial.
    auto* level = item != nullptr ? static_cast<LevelData*>(item->getUserData()) : nullptr;
    if (level == nullptr || level->state == nullptr || m_textImageOverlay == nullptr) {
        return;
    }
    // The tutorial's own view: its pages carry the world's background, which the pop-up cannot show.
    if (const TutorialData* tutorial =
            TutorialDataProvider::Instance()->GetTutorialDataForStoryData(level->state->type)) {
        m_textImageOverlay->setTutorialData(tutorial, this);
    }
}

// Acts once, on the frame in which the time runs out: with 0.01 left and dt at 0.016 the value
// becomes -0.006 and the code goes on. Later frames return at the first check until a touch or
// onEnter() sets the time again.
void Menu_BaseScene::UpdateUserInteractionTimer(float dt) {
    if (g_userInteractionTimer < 0.0f) {
        return;
    }
    g_userInteractionTimer -= dt;
    if (g_userInteractionTimer >= 0.0f) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // An animation that is already on stage is left to play and is not replaced by another.
    if (running != nullptr && running->getChildByTag(kAnimationLayerTag) != nullptr) {
        return;
    }
    const StoryData* story = GetStoryData();
    LevelData* level = nullptr;
    if (story != nullptr && !story->levels.empty()) {
        // The animation is taken from the first level of the extra line that belongs to the same
        // package as the current story. With no story or no such line, the screen stays as it is.
        for (const auto& line : StoryDataProvider::Instance()->moreInfoLines) {
            if (line->package == story->package && !line->levels.empty()) {
                level = line->levels.front().get();
                break;
            }
        }
    }
    if (level == nullptr) {
        return;
    }
    // The stack is cleared first, so the animation lies directly on the root scene and ends there,
    // not on the abandoned screen. The level still belongs to its line; only plain pointers are
    // handed over.
    director->popToRootScene();
    SceneRouter::Instance()->PushAnimationScene(level, level->startAnimation.get());
}
