/*
 * Covers the rail instructions, the home, free driving and the about text over one story of world
 * 0, chosen before a screen is created. A test sets the player, pictures, mode or settings, runs
 * one scene, then taps or covers it and reads the outcome from the game setup, the popup's labels
 * or the director's scene stack. Where it matters which scene was asked for rather than how it
 * looks, stubs on the SceneRouter answer instead of the real one.
 */
#include "tests/menus/MainFlowMenuTest.h"
#include "tests/support/RouterStubs.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "menus/Menu_AboutScene.h"
#include "menus/Menu_FreePlayingScene.h"
#include "menus/Menu_InstructionRailScene.h"
#include "menus/Menu_LevelSelectionScene.h"
#include "menus/Menu_StoryHomeScene.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/PopupController.h"

namespace {

class OtherMenusTest : public MainFlowMenuTest {
protected:
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        m_park = AddLine(catalogue().storyLines, 0, 0, 2);
        // The id ends up in the layout picture's name: 2 gives
        // railroad_layout_with_icons_2_sw.png.
        m_park->storyRailroalLayoutID = 2;
        ChooseWorld(m_park);
    }

    StoryData* m_park = nullptr;
};

struct RailCase {
    const char* name;
    bool withProfile;
};

class RailInstructions : public OtherMenusTest, public testing::WithParamInterface<RailCase> {};

TEST_P(RailInstructions, ShowTheWorldsLayoutAndOnOKReplaceThemByTheHomeOrTheProfileEditor) {
    // Routed menus answer with a scene marked by its own name, which is how the profile editor is
    // found below; the home is recognised by its real type.
    RegisterEach(kMenuKeys, [](SceneRouter::SceneKey scene, const SceneRequest&) {
        return MarkedScene(SceneRouter::SceneName(scene));
    });
    if (!GetParam().withProfile) {
        // The signed-in player and the list of profiles are both emptied, so no player is left in
        // either place.
        GOD::Instance()->SignInPlayer(nullptr);
        PlayerProfileDataProvider::GetInstance()->profiles.clear();
    }
    Run(Menu_InstructionRailScene::createScene());
    auto* scene = Running<Menu_InstructionRailScene>();
    ASSERT_NE(scene, nullptr);
    PopupController* popup = scene->GetPopupController();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), Localization::Instance()->Localize("build_rails"));
    EXPECT_EQ(m_park->GetStoryRailroadLayoutImageName_Black(), "railroad_layout_with_icons_2_sw.png");
    EXPECT_EQ(scene->GetLeftMenu(), nullptr) << "no navigation buttons";
    ASSERT_TRUE(tap("btn_ok_normal.png"));
    step(kFadeFrames);
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "replaced, so the next screen is the bottom one";
    if (GetParam().withProfile) {
        EXPECT_NE(Running<Menu_StoryHomeScene>(), nullptr);
    } else {
        EXPECT_NE(find("Menu_CreateNewProfile"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RailInstructions,
                         testing::Values(RailCase{"withProfile", true}, RailCase{"withoutProfile", false}),
                         [](const testing::TestParamInfo<RailCase>& info) { return info.param.name; });

TEST_F(OtherMenusTest, TheStoryButtonOfTheHomeActsOnceAndSetsTheStoryMode) {
    // Starts at 1 so that the change to 0, the story mode, can be seen.
    GOD::Instance()->GetGameSetup()->mode = 1;
    Run(Menu_StoryHomeScene::createScene());
    auto* stories = dynamic_cast<MenuItemImageFontSound*>(find("stories"));
    ASSERT_NE(stories, nullptr);
    ASSERT_TRUE(tap("stories"));
    step();
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->mode, 0);
    // activate() skips the touch handling, so the button itself has to refuse the second call
    // while the scene change is under way. A second push would leave 3 scenes on the stack, the
    // home and two lists.
    stories->activate();
    step(kFadeFrames);
    EXPECT_EQ(director()->getSceneStack().size(), 2u) << "a second tap pushes nothing more";
    EXPECT_NE(Running<Menu_LevelSelectionScene>(), nullptr);
}

TEST_F(OtherMenusTest, TheHomeBackgroundFollowsTheStoryOnEveryEntry) {
    writeImage("bg_park.png", 64, 48);
    writeImage("bg_other.png", 64, 48);
    m_park->storyBackground = "bg_park.png";
    StoryData* other = AddLine(catalogue().storyLines, 0, 1, 1);
    other->storyBackground = "bg_other.png";
    Run(Menu_StoryHomeScene::createScene());
    auto* home = Running<Menu_StoryHomeScene>();
    ASSERT_NE(home, nullptr);
    // Looks the background up anew on each call, because entering the home again may replace it.
    // Without a picture the result is empty, and the find() below then fails the check instead of
    // reading through null.
    const auto background = [home] {
        const engine::Texture* texture =
            home->GetBackground() != nullptr ? home->GetBackground()->getTexture() : nullptr;
        return texture != nullptr ? texture->getSourcePath() : std::string();
    };
    EXPECT_NE(background().find("bg_park.png"), std::string::npos) << background();
    director()->pushScene(engine::Scene::create());
    step(2);
    // The story changes while the home is covered, so the new picture has to come from the return
    // to it.
    GOD::Instance()->GetGameSetup()->story = other;
    director()->popScene();
    step(2);
    EXPECT_NE(background().find("bg_other.png"), std::string::npos) << background();
}

TEST_F(OtherMenusTest, FreeDrivingStartsTheWorldsLastFreeDrivingLineAndKeepsItsExplanation) {
    AddLine(catalogue().freeDrivingLines, 0, 0, 1);
    AddLine(catalogue().freeDrivingLines, 1, 0, 1);
    // The expected line is the later of world 0's two; the first one and world 1's would both give
    // a different level.
    StoryData* last = AddLine(catalogue().freeDrivingLines, 0, 1, 1);
    std::vector<LevelData*> loaded;
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::Loading, [&loaded](const SceneRequest& r) {
        loaded.push_back(r.level);
        return engine::Scene::create();
    });
    Run(Menu_FreePlayingScene::createScene());
    auto* scene = Running<Menu_FreePlayingScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->GetPopupController()->isVisible());
    ASSERT_TRUE(tap("btn_ok_normal.png"));
    step(2);
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->mode, 3);
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->story, last);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), last->levels.front().get());
    // The explanation is still open after OK, although the level was requested.
    EXPECT_TRUE(scene->GetPopupController()->isVisible());
}

struct AboutCase {
    const char* name;
    bool messe;
    const char* firstLine;
};

class AboutText : public OtherMenusTest, public testing::WithParamInterface<AboutCase> {};

TEST_P(AboutText, ShowsTheVersionWithoutOKAndRunsNoLinkWork) {
    // Stored before the scene is created, since the text depends on it.
    engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_IS_MESSE_VERSION", GetParam().messe);
    Run(Menu_AboutScene::createScene());
    auto* scene = Running<Menu_AboutScene>();
    ASSERT_NE(scene, nullptr);
    PopupController* popup = scene->GetPopupController();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), Localization::Instance()->Localize("about"));
    EXPECT_EQ(popup->GetOKMenu(), nullptr);
    const std::string text = popup->GetDescriptionLabel()->getString();
    // Without a line break find() gives npos and substr returns the whole text, so a one-line text
    // is compared as it is.
    EXPECT_EQ(text.substr(0, text.find('\n')), GetParam().firstLine);
    EXPECT_EQ(text, Menu_AboutScene::GetVersionText(GetParam().messe));
    step(30);
    EXPECT_EQ(scene->GetWifiIcon()->getTag(), 1) << "no station answers: the disconnected picture";
}

INSTANTIATE_TEST_SUITE_P(Modes, AboutText,
                         testing::Values(AboutCase{"normal", false, "Version 1.5"},
                                         AboutCase{"messe", true, "Version 1.5 Messeversion"}),
                         [](const testing::TestParamInfo<AboutCase>& info) { return info.param.name; });

} // namespace
