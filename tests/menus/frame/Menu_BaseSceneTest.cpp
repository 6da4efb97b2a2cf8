/*
 * Checks the frame that menu scenes share: header buttons, logo, connection icon, pop-up, tutorial
 * view, detector test buttons, spoken texts and the idle timer of trade fair mode. A small scene
 * class passes button flags to the base class, and a fixture puts that scene on the director's
 * stack, above plain marked scenes when the test needs them. Tests then tap nodes by name, run
 * frames with step and read back the stack, the visible nodes, the posted notifications or the
 * recorded audio calls. Much of the state lives in singletons and statics, so tests set it before
 * the scene is built and undo it before they end.
 */
#include "tests/support/RouterStubs.h"
#include "tests/support/SceneTest.h"

#include "content/LevelData.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"
#include "content/explanations/TutorialData.h"
#include "content/explanations/TutorialDataProvider.h"
#include "content/explanations/TutorialDataSet.h"
#include "driving/practice/DrivingPracticeStateData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "link/DetectorData.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/frame/PopupController.h"
#include "menus/frame/ScreenNarration.h"
#include "menus/frame/TriggerButton.h"
#include "menus/frame/TutorialTextImageViewController.h"
#include "players/profiles/PlayerProfileData.h"
#include "tests/link/FakeStation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The tests fill this by position, so the order of the fields matters and must match the arguments
// of CreateNavigationButtons. For example {true, false, true, true, false, true} asks for back,
// about, world and profile.
struct Buttons {
    bool back = false;
    bool exit = false;
    bool about = false;
    bool world = false;
    bool menu = false;
    bool profile = false;
};

// A scene of the menu frame asking for the given header buttons.
class FrameScene : public Menu_BaseScene {
public:
    // The flags come in through the constructor because init already needs them to build the
    // header.
    explicit FrameScene(Buttons buttons) : m_buttons(buttons) {}
    // Without an argument all flags stay false, which still gives the header, the icon and the
    // hidden rules button.
    static FrameScene* create(Buttons buttons = {}) {
        return engine::createAutoreleased<FrameScene>(buttons);
    }
    // The base class sets itself up first, and if that fails no button is made on a half-built
    // frame.
    bool init() override {
        if (!Menu_BaseScene::init()) {
            return false;
        }
        CreateNavigationButtons(m_buttons.back, m_buttons.exit, m_buttons.about, m_buttons.world,
                                m_buttons.menu, m_buttons.profile);
        return true;
    }

private:
    Buttons m_buttons;
};

// Holds what the tests of the frame have in common: the pictures, a stopped idle timer and the
// ways to put a frame on the stage.
class MenuBaseSceneTest : public SceneTest {
protected:
    // The idle timer is static and so outlives a scene. Setting it below zero, which the tests
    // read as not running, keeps one test's remaining time out of the next.
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        Menu_BaseScene::SetUserInteractionTimer(-1.0f);
    }

    // Observers registered under this fixture hold references to locals of the test that has just
    // finished, so they go before the rest is taken down.
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        SceneTest::TearDown();
    }

    // Runs the frame scene alone, or above the given number of plain scenes.
    FrameScene* showFrame(Buttons buttons = {}, int scenesBelow = 0) {
        FrameScene* frame = FrameScene::create(buttons);
        EXPECT_NE(frame, nullptr);
        // The stack ends up with scenesBelow + 1 scenes. With 2 it holds level0, level1 and the
        // frame on top, with 0 the frame is itself the root.
        if (scenesBelow == 0) {
            director()->runWithScene(Menu_BaseScene::createSceneWithLayer(frame));
        } else {
            director()->runWithScene(MarkedScene("level0"));
            // Starts at 1 because level0 already runs as the root scene.
            for (int i = 1; i < scenesBelow; ++i) {
                director()->pushScene(MarkedScene("level" + std::to_string(i)));
            }
            director()->pushScene(Menu_BaseScene::createSceneWithLayer(frame));
        }
        // One frame passes before the caller looks at the scene or taps in it. Tests that count
        // time must allow for this frame.
        step();
        return frame;
    }
};

// One header layout: the flags to ask for, the node names that must then be found, and whether a
// left menu comes with them.
struct NavigationCase {
    const char* name;
    Buttons buttons;
    // These are the names of nodes, not of flags: the world button is found as select_level, and
    // the profile button under its picture's file name.
    std::vector<std::string> shown;
    // Kept apart from the shown names, because a shown button does not always mean a left menu:
    // the exit button alone makes none.
    bool leftMenu;
};

class NavigationButtons : public MenuBaseSceneTest, public testing::WithParamInterface<NavigationCase> {};

// Goes through each layout twice, before and after the rules button shows, and compares positions
// only after checking that the right buttons are there.
TEST_P(NavigationButtons, BuildsTheAskedButtonsWithTheRulesButtonHidden) {
    const NavigationCase& c = GetParam();
    // The header's pictures at the sizes the game's content has.
    writeImage("header_halvor_orba_gen.png", 1024, 110);
    // The sizes matter here, since the overlap check below measures real boxes. Pictures of
    // another size would test another layout.
    writeImage(Menu_BaseScene::kWifiEnabledImage, 64, 64);
    writeImage(Menu_BaseScene::kWifiDisabledImage, 64, 64);
    for (const char* button : {"btn_Back", "btn_Menue", "btn_Exit", "btn_Rules", "btn_About"})
        writeImage(std::string(button) + "_normal.png", 180, 80);
    writeImage("btn_World_normal.png", 200, 80);
    writeImage("btn_empty_small_quad_normal.png", 120, 120);
    FrameScene* frame = showFrame(c.buttons);
    for (const char* name :
         {"back", "menu", "select_level", "exit", "about", "btn_empty_small_quad_normal.png"}) {
        // The list holds std::string, so the search compares the text of the names and not the
        // pointers.
        const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
        EXPECT_EQ(find(name) != nullptr, expected) << name;
    }
    // The left menu exists only when something stands in it, so both here and in the loops below a
    // null left menu is a normal case.
    EXPECT_EQ(frame->GetLeftMenu() != nullptr, c.leftMenu);
    ASSERT_NE(frame->GetRightMenu(), nullptr) << "the hidden rules button always makes a right menu";
    ASSERT_NE(frame->GetRulesButton(), nullptr);
    // The button exists and yet is not found, because find passes over hidden nodes. Other tests
    // rely on the same behaviour to tell shown from hidden.
    EXPECT_EQ(find("rules"), nullptr);
    EXPECT_FALSE(frame->GetRulesButton()->isEnabled());

    // The shown header buttons and the connection icon side by side on the screen, also once the
    // rules button shows.
    for (bool rules : {false, true}) {
        // The first pass measures the header as built, the second with the rules button visible.
        // No level is needed to make it appear, hence the null.
        if (rules)
            frame->CreateRulesButton(nullptr);
        // Collects the boxes with their names, so that a failure can say which two collide. The
        // icon belongs to neither menu and is put in by hand.
        std::vector<std::pair<std::string, engine::Rect>> boxes = {
            {"wifi", frame->GetWifiIcon()->getBoundingBox()}};
        // A missing left menu counts as one without children, so the loop simply skips it.
        for (engine::Menu* menu : {frame->GetLeftMenu(), frame->GetRightMenu()})
            for (engine::Node* item : menu != nullptr ? menu->getChildren() : std::vector<engine::Node*>{})
                if (item->isVisible()) {
                    const engine::Rect box = item->getBoundingBox();
                    // An item's box is relative to its menu. Adding the menu's position brings
                    // items of both menus and the icon into one space, where they can be compared.
                    boxes.push_back(
                        {item->getName(), engine::Rect(box.origin + menu->getPosition(), box.size)});
                }
        for (engine::Menu* menu : {frame->GetLeftMenu(), frame->GetRightMenu()})
            for (engine::Node* item : menu != nullptr ? menu->getChildren() : std::vector<engine::Node*>{})
                if (auto* button = dynamic_cast<MenuItemImageFontSound*>(item);
                    button && button->GetLabel()) {
                    const engine::Label* caption = button->GetLabel();
                    // The position marks the caption's anchor, not its left edge. A caption at 100
                    // with anchor 0.5 and width 60 starts at 100 - 0.5 * 60 = 70.
                    const float left = caption->getPositionX() -
                                       caption->getAnchorPoint().x * caption->getContentSize().width;
                    // Caption and button size are both in the button's own coordinates, so the
                    // scale of the header does not enter into it.
                    EXPECT_GE(left, Menu_BaseScene::kIconButtonCaptionX)
                        << item->getName() << ": beside its icon";
                    EXPECT_LE(left + caption->getContentSize().width, button->getContentSize().width)
                        << item->getName() << ": inside its button";
                }
        // Each box must lie within the visible width, and each pair is compared once because j
        // starts after i. Boxes that only touch at an edge do not count as overlapping.
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].second.getMinX(), 0.0f) << boxes[i].first;
            EXPECT_LE(boxes[i].second.getMaxX(), director()->getVisibleSize().width) << boxes[i].first;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(boxes[i].second.getMaxX() <= boxes[j].second.getMinX() ||
                            boxes[j].second.getMaxX() <= boxes[i].second.getMinX())
                    << boxes[i].first << " overlaps " << boxes[j].first << (rules ? " with the rules" : "");
        }
    }
}

// The flags stand in the order back, exit, about, world, menu, profile. The valuation case, for
// instance, sets the last two and so expects the menu and the profile button.
INSTANTIATE_TEST_SUITE_P(
    Scenes, NavigationButtons,
    testing::Values(NavigationCase{"none", {}, {}, false},
                    NavigationCase{"levelSelection",
                                   {true, false, true, true, false, true},
                                   {"back", "about", "select_level", "btn_empty_small_quad_normal.png"},
                                   true},
                    NavigationCase{"storyHome",
                                   {false, false, true, true, false, true},
                                   {"about", "select_level", "btn_empty_small_quad_normal.png"},
                                   true},
                    NavigationCase{"valuation",
                                   {false, false, false, false, true, true},
                                   {"menu", "btn_empty_small_quad_normal.png"},
                                   true},
                    NavigationCase{"exitOnly", {false, true, false, false, false, false}, {"exit"}, false}),
    [](const testing::TestParamInfo<NavigationCase>& info) { return info.param.name; });

// Calling CreateNavigationButtons a second time must start from nothing: buttons of the first call
// that are not asked for again have to disappear, and so does the logo.
TEST_F(MenuBaseSceneTest, RebuildingTheButtonsReplacesBothMenusAndDropsTheLogo) {
    FrameScene* frame = showFrame({true, false, true, false, false, false});
    frame->CreateHalvorLogo();
    ASSERT_NE(frame->GetLogo(), nullptr);
    // Asks only for the menu button, so back and about from the first call would show up here if
    // the old menus were still in place.
    frame->CreateNavigationButtons(false, false, false, false, true, false);
    EXPECT_EQ(frame->GetLogo(), nullptr);
    EXPECT_EQ(find("back"), nullptr);
    EXPECT_EQ(find("about"), nullptr);
    EXPECT_NE(find("menu"), nullptr);
}

TEST_F(MenuBaseSceneTest, HeaderSpansTheVisibleWidthAndScalesTheButtons) {
    // The window size is set before the frame is built, so that the header is laid out for it. A
    // width of 1536 is one and a half times 1024.
    director()->setFrameSize(1536.0f, 768.0f);
    FrameScene* frame = showFrame({true, false, false, false, false, false});
    EXPECT_FLOAT_EQ(frame->GetHeaderScale(), 1.5f);
    // The header is 60 high before scaling, so 90 here. Its centre lies half of that below the top
    // edge: 768 - 45 = 723.
    EXPECT_FLOAT_EQ(frame->GetHeader()->getPositionY(), 768.0f - 60.0f * 1.5f / 2.0f);
    EXPECT_FLOAT_EQ(find("back")->getScale(), 1.5f);
    // The left menu starts at the left edge: centre at half its scaled width.
    EXPECT_FLOAT_EQ(frame->GetLeftMenu()->getPositionX(), 100.0f * 1.5f / 2.0f);
}

// The hidden pop-up must not block input either, otherwise a fresh screen would not react to taps.
TEST_F(MenuBaseSceneTest, PopupStartsHiddenBelowTheHeader) {
    FrameScene* frame = showFrame();
    ASSERT_NE(frame->GetPopupController(), nullptr);
    EXPECT_FALSE(frame->GetPopupController()->isVisible());
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
    EXPECT_EQ(frame->GetPopupController()->getLocalZOrder(), Menu_BaseScene::kPopupZ);
    // The pop-up is centred in the room left under the unscaled header of 60: (768 - 60) / 2 =
    // 354.
    EXPECT_FLOAT_EQ(frame->GetPopupController()->getPositionY(), (768.0f - 60.0f) / 2.0f);
}

// The notice is looked up by name each time, and as find skips hidden nodes the result tells
// whether it is showing.
TEST_F(MenuBaseSceneTest, LocoDrivesToStartNoticeShowsOnRequest) {
    FrameScene* frame = showFrame();
    EXPECT_EQ(find("loco_drives_to_start"), nullptr);
    frame->SetLocoDrivesToStartLabelVisible(true);
    EXPECT_NE(find("loco_drives_to_start"), nullptr);
    frame->SetLocoDrivesToStartLabelVisible(false);
    EXPECT_EQ(find("loco_drives_to_start"), nullptr);
}

// Starts from level0, level1 and the frame. Going back takes off one scene, so two remain and
// level1 is on top.
TEST_F(MenuBaseSceneTest, BackPopsTheScene) {
    showFrame({true, false, false, false, false, false}, 2);
    ASSERT_EQ(director()->getSceneCount(), 3u);
    ASSERT_TRUE(tap("back"));
    // The count is read after a further frame, which gives the director time to carry out the
    // change of scene.
    step();
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_NE(find("level1"), nullptr);
}

// With level0, level1, level2 and the frame on the stack, the menu button drops two scenes at
// once. It leaves level0 as root and level1 above it, not the root alone.
TEST_F(MenuBaseSceneTest, MenuReturnsToTheFirstScenePushedAboveTheRoot) {
    showFrame({false, false, false, false, true, false}, 3);
    ASSERT_EQ(director()->getSceneCount(), 4u);
    ASSERT_TRUE(tap("menu"));
    step();
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_NE(find("level1"), nullptr);
}

// Uses a real connection to a fake station on this machine, so the stop is checked as it arrives
// at the other end and not merely as a call.
TEST_F(MenuBaseSceneTest, MenuStopsTheLocoBeforeLeaving) {
    FakeStation station;
    ASSERT_TRUE(station.bound());
    Network& network = Network::Instance();
    LinkSettings settings;
    settings.moduleAddress = "127.0.0.1";
    settings.stationAddress = "127.0.0.1";
    settings.stationPort = station.port();
    settings.localPort = 0;
    ASSERT_TRUE(network.Configure(settings));
    // Replaces the network's waiting by a function that returns at once, so that pauses between
    // messages do not hold up the test.
    network.SetWaitFunction([](std::chrono::milliseconds) {});
    network.initialiseNetworkConnection();
    // The loco is given a speed first, so that there is a drive to be stopped.
    network.SendSpeed(60, true);
    showFrame({false, false, false, false, true, false}, 2);
    // Clears what the station has received so far. Otherwise an earlier message could be taken for
    // the stop that the tap has to send.
    station.drain();

    ASSERT_TRUE(tap("menu"));
    // The awaited command carries speed 0 and the same last argument, true, as the SendSpeed call
    // above.
    EXPECT_TRUE(station.receiveUntil(StationProtocol::driveCommand(0x00, 0x03, 0, true)));
    // The network is a singleton while the station is local to this test, so the connection is
    // closed before the station goes away.
    network.terminateNetworkConnection();
}

// Unlike back and menu, this button clears the stack: three scenes become one. The route is
// registered here, as the button finds its target through the router.
TEST_F(MenuBaseSceneTest, WorldButtonMakesTheStorySelectionTheOnlyScene) {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::StorySelection,
                                      [](const SceneRequest&) { return MarkedScene("story_selection"); });
    showFrame({false, false, false, true, false, false}, 2);
    ASSERT_TRUE(tap("select_level"));
    step();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_NE(find("story_selection"), nullptr);
}

TEST_F(MenuBaseSceneTest, ProfileButtonMakesTheProfileSelectionTheOnlyScene) {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::SelectProfile,
                                      [](const SceneRequest&) { return MarkedScene("select_profile"); });
    StoryData story("no_such_line.xml");
    GOD::Instance()->InitStoryData(&story);
    // The profile button can only be tapped in some modes, and mode 0 is one of them.
    // ProfileButton below goes through the others.
    GOD::Instance()->GetGameSetup()->mode = 0;
    FrameScene* frame = showFrame({false, false, false, false, false, true}, 2);
    ASSERT_TRUE(frame->GetProfileButton()->isEnabled());
    ASSERT_TRUE(tap("btn_empty_small_quad_normal.png"));
    step(2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_NE(find("select_profile"), nullptr);
    // The scenes are ended and the global state reset while the local story still exists, so
    // nothing can reach for it after the test returns. The order is the same in the other tests
    // with a local story.
    director()->end();
    engine::Director::reset();
    GOD::Instance()->Reset();
}

// One game mode and whether the profile button may be used in it. When setup is false no story is
// handed over and mode is not read, so its -1 has no effect.
struct ProfileCase {
    const char* name;
    bool setup;
    GameMode mode;
    bool enabled;
};

class ProfileButton : public MenuBaseSceneTest, public testing::WithParamInterface<ProfileCase> {};

// The button is built in each case, and only its enabled state differs. Story and mode are set
// before the frame, so they are in place when it is built.
TEST_P(ProfileButton, IsEnabledOnlyOutsideASingleGame) {
    const ProfileCase& c = GetParam();
    StoryData story("no_such_line.xml");
    if (c.setup) {
        GOD::Instance()->InitStoryData(&story);
        GOD::Instance()->GetGameSetup()->mode = c.mode;
    }
    FrameScene* frame = showFrame({false, false, false, false, false, true});
    EXPECT_EQ(frame->GetProfileButton()->isEnabled(), c.enabled);
    director()->end();
    engine::Director::reset();
    GOD::Instance()->Reset();
}

// Modes 0 and 3 leave the button enabled, modes 1 and 2 disable it, and so does having no game
// setup at all.
INSTANTIATE_TEST_SUITE_P(Modes, ProfileButton,
                         testing::Values(ProfileCase{"nothingChosen", false, -1, false},
                                         ProfileCase{"story", true, 0, true},
                                         ProfileCase{"singlePlayer", true, 1, false},
                                         ProfileCase{"multiplayer", true, 2, false},
                                         ProfileCase{"freeDriving", true, 3, true}),
                         [](const testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

// The new scene is pushed, so root, frame and about scene make three. The count is already right
// while the fade still runs, and 40 further frames are enough to finish it.
TEST_F(MenuBaseSceneTest, AboutIsPushedWithAFade) {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::About,
                                      [](const SceneRequest&) { return MarkedScene("about_scene"); });
    showFrame({false, false, true, false, false, false}, 1);
    ASSERT_TRUE(tap("about"));
    step();
    EXPECT_EQ(director()->getSceneCount(), 3u);
    EXPECT_TRUE(director()->isInTransition());
    step(40);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_NE(find("about_scene"), nullptr);
}

TEST_F(MenuBaseSceneTest, ExitEndsTheApp) {
    showFrame({false, true, false, false, false, false});
    ASSERT_TRUE(tap("exit"));
    // Read straight after the tap, without a frame in between, because the director notes the end
    // at once.
    EXPECT_TRUE(director()->isEnding());
}

// Same tap as in the test before, but with no route registered for the about scene. The press must
// then do nothing, and root and frame remain.
TEST_F(MenuBaseSceneTest, ButtonsWithoutARoutedSceneLeaveTheStackAlone) {
    showFrame({false, false, true, false, false, false}, 1);
    ASSERT_TRUE(tap("about"));
    step();
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(MenuBaseSceneTest, RulesButtonShowsOnlyOnceALevelIsGiven) {
    FrameScene* frame = showFrame();
    LevelData level;
    frame->CreateRulesButton(&level);
    ASSERT_NE(find("rules"), nullptr);
    EXPECT_TRUE(frame->GetRulesButton()->isEnabled());
    // The button keeps the address of the level as its user data, so a level handed to
    // CreateRulesButton has to outlive the button's use.
    EXPECT_EQ(frame->GetRulesButton()->getUserData(), &level);
    // A level without a game state has no tutorial: the pop-up stays hidden.
    ASSERT_TRUE(tap("rules"));
    EXPECT_FALSE(frame->GetPopupController()->isVisible());
}

TEST_F(MenuBaseSceneTest, RulesButtonShowsTheTutorialOfTheLevelsGame) {
    LevelData level;
    // The type of the level's state decides which tutorial is shown. The same type is used to
    // fetch the expected one from the provider.
    level.state = std::make_unique<DrivingPracticeStateData>();
    level.state->type = StateType::Practice;
    const TutorialData* tutorial =
        TutorialDataProvider::Instance()->GetTutorialDataForStoryData(StateType::Practice);
    ASSERT_NE(tutorial, nullptr) << "the practice drive has a tutorial";
    // The view's buttons at the sizes the game's content has.
    writeImage("btn_ok_normal.png", 160, 160);
    writeImage("btn_page_right_normal.png", 100, 120);
    FrameScene* frame = showFrame();
    frame->CreateRulesButton(&level);
    ASSERT_TRUE(tap("rules"));
    TutorialTextImageViewController* overlay = frame->GetTextImageOverlay();
    ASSERT_NE(overlay, nullptr) << "the frame creates the tutorial view with the scene";
    EXPECT_TRUE(overlay->IsShown());
    // The view opens on the first page, so its title must be that page's caption.
    EXPECT_EQ(overlay->GetTitleLabel()->getString(), tutorial->pages.front()->caption);
    EXPECT_FALSE(frame->GetPopupController()->isVisible());
    ASSERT_TRUE(tap("btn_page_right"));
    step();
    // Pages are counted from 0, so one tap to the right leads to page 1.
    EXPECT_EQ(overlay->GetPage(), 1);
    ASSERT_TRUE(tap("btn_ok"));
    // Closing takes some frames. Only after them is the view expected to be gone and the input
    // free again.
    step(30);
    EXPECT_FALSE(overlay->IsShown()) << "OK closes the tutorial";
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
}

TEST_F(MenuBaseSceneTest, ShownTutorialKeepsTouchesFromTheScreenBelow) {
    LevelData level;
    level.state = std::make_unique<DrivingPracticeStateData>();
    level.state->type = StateType::Practice;
    FrameScene* frame = showFrame({true, false, false, false, false, false}, 1);
    frame->CreateRulesButton(&level);
    ASSERT_TRUE(tap("rules"));
    // A true result only means that the button was found and the touch sent to its place. Whether
    // the button reacted shows in the scene count.
    ASSERT_TRUE(tap("back")) << "the back button lies under the tutorial's page";
    step(2);
    EXPECT_EQ(director()->getSceneCount(), 2u) << "a tap on the page does not go back";
}

TEST_F(MenuBaseSceneTest, ProfileButtonShowsTheSignedInPlayersPhoto) {
    PlayerProfileData* player = SignInNewPlayer("Anna");
    writeImage("photo.png", 50, 50);
    // writeImage puts pictures into the images folder, but the photo is wanted directly in the
    // test folder under the name the profile holds, so the file is moved there.
    std::filesystem::rename(folder().path() + "images/photo.png", folder().path() + "photo.png");
    player->imageName = "photo.png";
    StoryData story("no_such_line.xml");
    GOD::Instance()->InitStoryData(&story);
    GOD::Instance()->GetGameSetup()->mode = 0;
    FrameScene* frame = showFrame({false, false, false, false, false, true});
    ASSERT_NE(frame->GetProfileButton()->GetFrontImage(), nullptr);
    // The photo is the only picture here made 50 wide, so the width shows which one the button has
    // loaded.
    EXPECT_FLOAT_EQ(frame->GetProfileButton()->GetFrontImage()->getContentSize().width, 50.0f);
    EXPECT_TRUE(frame->GetProfileButton()->isEnabled());
    director()->end();
    engine::Director::reset();
    GOD::Instance()->Reset();
}

TEST_F(MenuBaseSceneTest, WithNobodySignedInTheProfileButtonShowsTheSilhouette) {
    writeImage(PlayerProfileData::kNoPhotoImage, 44, 44);
    FrameScene* frame = showFrame({false, false, false, false, false, true});
    ASSERT_NE(frame->GetProfileButton()->GetFrontImage(), nullptr);
    // The silhouette was written 44 wide, so this width tells it from the other pictures.
    EXPECT_FLOAT_EQ(frame->GetProfileButton()->GetFrontImage()->getContentSize().width, 44.0f);
}

TEST_F(MenuBaseSceneTest, InAMultiplayerGameTheProfileButtonShowsTheTurnsColour) {
    writeImage("btn_color_normal.png", 40, 40);
    auto first = std::make_unique<PlayerProfileData>();
    first->color = engine::Color3B(0, 200, 50);
    StoryData story("no_such_line.xml");
    GOD* god = GOD::Instance();
    god->InitStoryData(&story);
    // Mode 2 is the multiplayer game. The player has to be in the list before InitStartMPLevel
    // begins the level.
    god->GetGameSetup()->mode = 2;
    // The list gets a plain pointer while first keeps the ownership, so first must live until the
    // global state is reset at the end.
    god->GetGameSetup()->players.push_back(first.get());
    god->InitStartMPLevel();
    FrameScene* frame = showFrame({false, false, false, false, false, true});
    step();
    engine::Sprite* chip = frame->GetProfileButton()->GetFrontImage();
    ASSERT_NE(chip, nullptr);
    // The colour can only come from the player, whose photo and name were left unset. The chip is
    // thus tinted for the player whose turn it is.
    EXPECT_EQ(chip->getColor(), engine::Color3B(0, 200, 50));
    EXPECT_FALSE(frame->GetProfileButton()->isEnabled());
    director()->end();
    engine::Director::reset();
    god->Reset();
}

TEST_F(MenuBaseSceneTest, HiddenButtonTogglesTheTestButtonsOnEveryThirdTap) {
    // The hidden button exists only with this setting on, so it is stored before the frame is
    // built.
    engine::UserDefault::getInstance().setBoolForKey(Menu_BaseScene::kDebugButtonsSetting, true);
    FrameScene* frame = showFrame();
    frame->AddDetectorButtons();
    step();
    // Entry i belongs to tap i + 1. The menu changes on taps 3, 6 and 9, so it is shown after taps
    // 3 to 5, hidden after 6 to 8 and shown again after 9.
    const bool expected[] = {false, false, true, true, true, false, false, false, true};
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(tap(Menu_BaseScene::kHiddenButtonImage));
        EXPECT_EQ(frame->GetDebugTriggerMenu()->isVisible(), expected[i]) << "after tap " << i + 1;
        EXPECT_EQ(frame->GetDebugTriggerMenu()->isEnabled(), expected[i]) << "after tap " << i + 1;
    }
}

TEST_F(MenuBaseSceneTest, WithoutTheDebugSettingThereIsNoHiddenButton) {
    FrameScene* frame = showFrame();
    frame->AddDetectorButtons();
    step();
    EXPECT_EQ(find(Menu_BaseScene::kHiddenButtonImage), nullptr);
    // The menu with the test buttons is still made and stays hidden. Only the way to open it by
    // tapping is missing.
    ASSERT_NE(frame->GetDebugTriggerMenu(), nullptr);
    EXPECT_FALSE(frame->GetDebugTriggerMenu()->isVisible());
}

// What one detector report posted, in order.
struct Heard {
    std::vector<std::string> names;
    RailroadTriggerPosition position = RailroadTriggerPositionNone;
    bool detectorOccupied = false;
    bool triggerOccupied = false;
};

// The parameter is the detector's index from 0 to 4, which serves as trigger position and, counted
// from A, as the button's letter.
class DetectorButtons : public MenuBaseSceneTest, public testing::WithParamInterface<int> {
protected:
    // Registers three observers that write into heard by reference, so heard must stay alive as
    // long as they can be called. They are registered under this fixture, which lets TearDown
    // remove them.
    void listen(Heard& heard, const std::string& triggerName) {
        engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
        center.addObserver(this, "NotificationGetLocoNetDetector", [&heard](engine::Ref* object) {
            heard.names.push_back("detector");
            auto* data = dynamic_cast<DetectorData*>(object);
            // A failed assertion leaves only this callback, and the test itself goes on.
            ASSERT_NE(data, nullptr);
            heard.position = data->GetPosition();
            heard.detectorOccupied = data->IsOccupied();
        });
        center.addObserver(this, triggerName, [&heard](engine::Ref* object) {
            heard.names.push_back("trigger");
            auto* value = dynamic_cast<engine::BoolValue*>(object);
            ASSERT_NE(value, nullptr);
            heard.triggerOccupied = value->get();
        });
        center.addObserver(this, "NOTIFICATION_CHANGE_LAST_DETECTOR_DATA",
                           [&heard](engine::Ref*) { heard.names.push_back("last"); });
    }
};

TEST_P(DetectorButtons, PressingPostsWhatARealDetectorPosts) {
    const int index = GetParam();
    const auto position = static_cast<RailroadTriggerPosition>(index);
    // Counts on from A, so index 2 gives C, the button's name and the letter within the
    // notification's name.
    const std::string letter(1, static_cast<char>('A' + index));
    FrameScene* frame = showFrame();
    frame->AddDetectorButtons();
    // Opens the menu directly instead of tapping the hidden button three times, which would also
    // need the debug setting.
    frame->GetDebugTriggerMenu()->setVisible(true);
    frame->GetDebugTriggerMenu()->setEnabled(true);
    step();

    Heard heard;
    listen(heard, "NotificationRailroadTrigger" + letter + "Changed");
    ASSERT_TRUE(tap(letter));
    // The order is part of the check: the detector's data comes first, then the trigger's value,
    // then the change of the last detector data.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"detector", "trigger", "last"}));
    EXPECT_EQ(heard.position, position);
    EXPECT_TRUE(heard.detectorOccupied);
    EXPECT_TRUE(heard.triggerOccupied);
    EXPECT_TRUE(frame->GetTriggerButton(position)->isActive());
    ASSERT_NE(GOD::Instance()->GetLastDetectorData(), nullptr);
    EXPECT_EQ(GOD::Instance()->GetLastDetectorData()->GetPosition(), position);

    // Clears the record in place, so the observers still write to the same object. The second tap
    // must report the detector as free again.
    heard = Heard();
    ASSERT_TRUE(tap(letter));
    EXPECT_FALSE(heard.detectorOccupied);
    EXPECT_FALSE(heard.triggerOccupied);
    EXPECT_FALSE(frame->GetTriggerButton(position)->isActive());
}

// The counterpart of pressing: the report is posted from outside, and the button has to follow it
// without a tap.
TEST_P(DetectorButtons, AReportFromTheTrackLightsOnlyItsButton) {
    const auto position = static_cast<RailroadTriggerPosition>(GetParam());
    FrameScene* frame = showFrame();
    frame->AddDetectorButtons();
    step();
    DetectorData::Owned report = DetectorData::create();
    report->SetPosition(position);
    report->SetOccupied(true);
    report->postNotifications();
    // Goes through all five buttons, because the others must stay dark for a report that concerns
    // one position.
    for (int i = 0; i < 5; ++i) {
        const auto other = static_cast<RailroadTriggerPosition>(i);
        EXPECT_EQ(frame->GetTriggerButton(other)->isActive(), other == position) << i;
    }
}

// The upper bound is not included, so the indices run from 0 to 4 and the cases are named A to E.
INSTANTIATE_TEST_SUITE_P(Positions, DetectorButtons, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(1, static_cast<char>('A' + info.param));
                         });

TEST_F(MenuBaseSceneTest, TestButtonsAreCaptionedWithTheStoryStations) {
    StoryData story("no_such_line.xml");
    // Leaves the story with exactly the one point added below, so only position C has a station. A
    // has none and keeps its letter.
    story.actionPoints.clear();
    auto point = std::make_unique<ActionPoint>();
    point->position = RailroadTriggerPositionC;
    point->locaName = "station_mill";
    story.actionPoints.push_back(std::move(point));
    GOD::Instance()->InitStoryData(&story);
    FrameScene* frame = showFrame();
    frame->AddDetectorButtons();
    EXPECT_EQ(frame->GetTriggerButton(RailroadTriggerPositionC)->getName(), "station_mill");
    EXPECT_EQ(frame->GetTriggerButton(RailroadTriggerPositionA)->getName(), "A");
    director()->end();
    engine::Director::reset();
    GOD::Instance()->Reset();
}

TEST_F(MenuBaseSceneTest, TrackIsObservedOnlyWhileOnStage) {
    FrameScene* frame = showFrame();
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    EXPECT_TRUE(center.hasObserver(frame, "NotificationRailroadTriggerEChanged"));
    EXPECT_TRUE(center.hasObserver(frame, "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED"));
    // Keeps the frame alive after its scene is replaced, since the checks below still use its
    // address to look for observers. The release at the end balances it.
    frame->retain();
    director()->replaceScene(engine::Scene::create());
    step();
    EXPECT_FALSE(center.hasObserver(frame, "NotificationRailroadTriggerEChanged"));
    EXPECT_FALSE(center.hasObserver(frame, "NotificationGetLocoNetDetector"));
    frame->release();
}

// The icon's tag holds the state it shows: 1 without a connection, 0 with one. Textures are
// compared by address, which works because the cache hands out the same texture for the same name.
TEST_F(MenuBaseSceneTest, ConnectionIconFollowsTheLinkAndChangesOnlyOnAChange) {
    FrameScene* frame = showFrame();
    engine::Sprite* icon = frame->GetWifiIcon();
    ASSERT_NE(icon, nullptr);
    engine::Texture* disabled =
        engine::TextureCache::getInstance().addImage(Menu_BaseScene::kWifiDisabledImage);
    engine::Texture* enabled =
        engine::TextureCache::getInstance().addImage(Menu_BaseScene::kWifiEnabledImage);
    EXPECT_EQ(icon->getTag(), 1);
    EXPECT_EQ(icon->getTexture(), disabled);

    // A picture swapped behind its back must stay: the icon does not reload while nothing changes.
    icon->setTexture(enabled);
    step();
    EXPECT_EQ(icon->getTexture(), enabled);

    const Datagram hardwareInformation = {0x06, 0x00, 0x1A, 0x00, 0x01, 0x02};
    // Feeds an answer straight into the network, with no station involved, which is enough for the
    // link to count as connected.
    Network::Instance().HandleReceiveData(hardwareInformation.data(), hardwareInformation.size());
    // Puts the wrong picture on just before the state changes, so the right one afterwards proves
    // that the icon really loaded it.
    icon->setTexture(disabled);
    step();
    EXPECT_EQ(icon->getTag(), 0);
    EXPECT_EQ(icon->getTexture(), enabled);
    // The link is only held up by fresh answers. 40 frames without one are longer than the half
    // second after which it counts as lost.
    step(40);
    EXPECT_EQ(icon->getTag(), 1) << "no answer for half a second";
    EXPECT_EQ(icon->getTexture(), disabled);
}

TEST_F(MenuBaseSceneTest, WithoutASoundDeviceTheFirstScreenSaysSoOnceAndATapTakesItAway) {
    writeImage("btn_empty_rectangle_normal.png", 420, 100);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const char* const driver = "railplay-no-such-driver";
    // SDL takes the audio driver's name from this variable. A name it does not know makes opening
    // the device fail, as on a machine without sound.
    setenv("SDL_AUDIODRIVER", driver, 1);
    // The engine is shut down first, so that the device is opened anew under the changed setting
    // when the frame needs it.
    audio.end();
    audio.setDeviceEnabled(true);
    // That the notice was given is remembered beyond a single scene, so an earlier test could have
    // used it up.
    Menu_BaseScene::ForgetSoundNotice();
    FrameScene* first = showFrame();
    // The result is stored and checked only after the normal driver is back, so a failed assertion
    // cannot leave later tests with the broken one.
    const bool missing = audio.isDeviceMissing();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.setDeviceEnabled(false);
    audio.end();
    ASSERT_TRUE(missing);
    ASSERT_NE(first->GetSoundNotice(), nullptr);
    EXPECT_TRUE(tap("no_sound_device"));
    step();
    EXPECT_EQ(first->GetSoundNotice(), nullptr);
    EXPECT_EQ(find("no_sound_device"), nullptr);

    // The next screen plays on without it.
    audio.setDeviceEnabled(true);
    // Repeats the failing device for a second screen, this time without ForgetSoundNotice. The
    // notice must stay away because it has been given once.
    setenv("SDL_AUDIODRIVER", driver, 1);
    FrameScene* second = FrameScene::create();
    director()->replaceScene(Menu_BaseScene::createSceneWithLayer(second));
    step();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.setDeviceEnabled(false);
    audio.end();
    EXPECT_EQ(second->GetSoundNotice(), nullptr);
}

// The music track's calls, which carry the spoken texts: "play FILE" and "stop".
std::vector<std::string> musicCalls() {
    std::vector<std::string> calls;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance().getRecordedCalls()) {
        if (call.kind == engine::AudioCall::Kind::PlayMusic)
            calls.push_back("play " + call.file);
        else if (call.kind == engine::AudioCall::Kind::StopMusic)
            calls.push_back("stop");
    }
    return calls;
}

using Calls = std::vector<std::string>;

TEST_F(MenuBaseSceneTest, SpokenTextPlaysOnceAsTheScreenShowsItStopsAsItLeavesAndPlaysAgainOnReturn) {
    director()->runWithScene(MarkedScene("below"));
    step();
    FrameScene* frame = FrameScene::create();
    // Given before the scene is on the stage, the text is only kept and starts when the screen
    // enters.
    frame->SpeakText("ask.mp3");
    EXPECT_EQ(musicCalls(), Calls{}) << "nothing is spoken before the screen shows";
    director()->pushScene(Menu_BaseScene::createSceneWithLayer(frame));
    step();
    // Repeats the clip that is already playing. The call list must not grow, or a screen
    // refreshing itself would start its text over.
    frame->SpeakText("ask.mp3");
    EXPECT_EQ(musicCalls(), Calls{"play ask.mp3"});

    // Covering the frame stops its text and uncovering it starts the text from the kept clip,
    // which gives the second play in the list.
    director()->pushScene(MarkedScene("above"));
    step();
    director()->popScene();
    step();
    EXPECT_EQ(musicCalls(), (Calls{"play ask.mp3", "stop", "play ask.mp3"}));
}

TEST_F(MenuBaseSceneTest, ANewSpokenTextReplacesTheLastAndNoneStopsIt) {
    FrameScene* frame = showFrame();
    frame->SpeakText("first.mp3");
    frame->SpeakText("second.mp3");
    frame->SpeakText("");
    // A new clip takes over the track without a stop in between. The one stop comes from the last
    // call, after which no screen counts as the speaker.
    EXPECT_EQ(musicCalls(), (Calls{"play first.mp3", "play second.mp3", "stop"}));
    EXPECT_EQ(ScreenNarration::Speaker(), nullptr);
}

TEST_F(MenuBaseSceneTest, TheScreenLeavingStopsOnlyItsOwnSpokenText) {
    FrameScene* first = showFrame();
    first->SpeakText("first.mp3");
    FrameScene* second = FrameScene::create();
    // The second text is set while the first still plays, and has to wait for its own screen. The
    // list shows the first one stopped before the second begins.
    second->SpeakText("second.mp3");
    director()->replaceScene(Menu_BaseScene::createSceneWithLayer(second));
    step();
    EXPECT_EQ(musicCalls(), (Calls{"play first.mp3", "stop", "play second.mp3"}));
    EXPECT_EQ(ScreenNarration::Speaker(), second);
    EXPECT_EQ(ScreenNarration::SpokenClip(), "second.mp3");
    // A screen that spoke nothing leaves without touching the track.
    director()->replaceScene(MarkedScene("plain"));
    step();
    // Neither the plain scene leaving nor a frame without a text entering adds a call. The last
    // stop in the list comes from the second frame's departure above.
    director()->replaceScene(Menu_BaseScene::createSceneWithLayer(FrameScene::create()));
    step();
    EXPECT_EQ(musicCalls(), (Calls{"play first.mp3", "stop", "play second.mp3", "stop"}));
}

TEST_F(MenuBaseSceneTest, AtNarrationVolumeZeroNothingIsSpoken) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setMusicVolume(0.0f);
    FrameScene* frame = showFrame();
    frame->SpeakText("ask.mp3");
    // The volume belongs to the shared engine, so it is put back before the check.
    audio.setMusicVolume(1.0f);
    EXPECT_EQ(musicCalls(), Calls{});
}

TEST_F(MenuBaseSceneTest, WithoutTradeFairModeTheIdleTimerNeverRuns) {
    showFrame();
    step(120);
    // SetUp left the timer below zero, and neither entering the scene nor 120 frames may arm it
    // while the setting is off.
    EXPECT_LT(Menu_BaseScene::GetUserInteractionTimer(), 0.0f);
}

// Runs the frame with trade fair mode on, a story chosen and one level to serve as the demo. Each
// start of the animation is recorded in m_pushed, so tests can count the starts and see which
// level was used.
class TradeFair : public MenuBaseSceneTest {
protected:
    void SetUp() override {
        MenuBaseSceneTest::SetUp();
        engine::UserDefault::getInstance().setBoolForKey(Menu_BaseScene::kMesseSetting, true);
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Animation, [this](const SceneRequest& r) {
            // The demo has to be pushed on top of the stack, not put in place of the running
            // scene.
            EXPECT_TRUE(r.pushed);
            m_pushed.push_back(r.level);
            return MarkedScene("animation");
        });
        m_story = std::make_unique<StoryData>("no_such_story.xml");
        m_story->AppendLevel(std::make_unique<LevelData>());
        m_moreInfo = std::make_unique<StoryData>("no_such_more_info.xml");
        // AppendLevel hands back a plain pointer, kept for the comparison. It stays valid when the
        // story moves to the provider below, because only the ownership moves and not the level.
        m_demoLevel = m_moreInfo->AppendLevel(std::make_unique<LevelData>());
        StoryDataProvider::Instance()->moreInfoLines.push_back(std::move(m_moreInfo));
        GOD::Instance()->InitStoryData(m_story.get());
    }

    // Takes things down against the order of their making: scenes first, then the global state,
    // then the line added to the provider, which owns the demo level. Removing that line first
    // would pull the level from under a scene still using it.
    void TearDown() override {
        director()->end();
        engine::Director::reset();
        GOD::Instance()->Reset();
        StoryDataProvider::Instance()->moreInfoLines.pop_back();
        MenuBaseSceneTest::TearDown();
    }

    std::unique_ptr<StoryData> m_story;
    // Empty after SetUp, once the provider has taken the story over.
    std::unique_ptr<StoryData> m_moreInfo;
    LevelData* m_demoLevel = nullptr;
    std::vector<LevelData*> m_pushed;
};

TEST_F(TradeFair, EnteringArmsTheTimerAndATouchReArmsIt) {
    showFrame();
    // The timer starts at 180 seconds when the scene enters, and showFrame has already run one
    // frame.
    EXPECT_NEAR(Menu_BaseScene::GetUserInteractionTimer(), 180.0f - SceneTest::kFrame, 0.1f);
    step(60, 1.0f);
    EXPECT_NEAR(Menu_BaseScene::GetUserInteractionTimer(), 120.0f, 0.1f);
    director()->getEventDispatcher()->dispatchTouchBegan(0, engine::Vec2(500.0f, 300.0f));
    director()->getEventDispatcher()->dispatchTouchEnded(0, engine::Vec2(500.0f, 300.0f));
    // No frame has run since the touch, so the timer must stand at the full 180 seconds and not
    // merely near it.
    EXPECT_FLOAT_EQ(Menu_BaseScene::GetUserInteractionTimer(), 180.0f);
}

TEST_F(TradeFair, IdleTimeoutRestartsTheDemoOnceFromTheRoot) {
    showFrame({}, 2);
    // After 179 seconds and the one frame from showFrame just under a second is left, so nothing
    // may have started. The two further seconds carry the timer past zero.
    step(179, 1.0f);
    EXPECT_TRUE(m_pushed.empty());
    step(2, 1.0f);
    ASSERT_EQ(m_pushed.size(), 1u);
    EXPECT_EQ(m_pushed.front(), m_demoLevel);
    step();
    // Three scenes were on the stack before. The timeout first goes back to the root and then
    // pushes the animation, which makes two.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the demo sits right above the root";
    EXPECT_NE(find("animation"), nullptr);
    // 400 seconds are more than two full periods, so a timer armed again by mistake would start
    // the demo a second time.
    step(400, 1.0f);
    EXPECT_EQ(m_pushed.size(), 1u);
}

TEST_F(TradeFair, NothingHappensWhileAnAnimationShows) {
    FrameScene* frame = showFrame();
    engine::Node* animationLayer = engine::Node::create();
    // The layer is recognised by its tag among the children of the running scene, so it is added
    // there and not to the frame.
    director()->getRunningScene()->addChild(animationLayer, 0, Menu_BaseScene::kAnimationLayerTag);
    (void)frame;
    // 200 seconds are longer than the idle time of 180, so without the layer the demo would have
    // started by now.
    step(200, 1.0f);
    EXPECT_TRUE(m_pushed.empty());
    EXPECT_LT(Menu_BaseScene::GetUserInteractionTimer(), 0.0f);
}

} // namespace
