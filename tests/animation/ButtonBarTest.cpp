/*
 * Checks the button bar of an AnimationScene and what its menu, skip and replay buttons lead to.
 * The bar cases rebuild the bar with CreateMenu and then inspect the scene's children and button
 * getters. The level flow cases build on LevelFixture, whose router handlers write the requested
 * scene into m_log and return nullptr, so the tests compare the log and no new scene appears. The
 * menu and replay cases instead let the Director change scenes, which takes a Step after the
 * button is activated, and then look at the scene stack or the running scene.
 */
#include "LevelFixture.h"

#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/Menu_BaseScene.h"

namespace {

// One choice of flags for CreateMenu, with the names and the position of the bar expected from it.
struct BarCase {
    const char* name;
    bool menu;
    bool skip;
    bool replay;
    std::vector<std::string> items;
    // Half of the bar's width: three items give 3 * 110 / 2 = 165, a single one gives 55.
    float x; // each fixture button is 100 wide: 110 per item
};

class ButtonBar : public AnimationTest, public testing::WithParamInterface<BarCase> {};

TEST_P(ButtonBar, HoldsTheFlaggedButtonsAtTheTopLeft) {
    const BarCase& c = GetParam();
    AnimationScene* scene = Play("<animation/>");
    // The scene from Play already has a bar with a skip button, so this call rebuilds an existing
    // bar and the count below would reveal a leftover one.
    scene->CreateMenu(c.menu, c.skip, c.replay);
    Step();
    std::vector<engine::Menu*> bars;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            bars.push_back(menu);
        }
    }
    // Without a flag there must be no Menu child at all, not an empty one; the return keeps
    // bars[0] from being read in that case.
    if (c.items.empty()) {
        EXPECT_TRUE(bars.empty());
        return;
    }
    ASSERT_EQ(bars.size(), 1u) << "a rebuilt bar replaces the old one";
    engine::Menu* bar = bars[0];
    EXPECT_EQ(bar->getLocalZOrder(), AnimationScene::kButtonBarZOrder);
    EXPECT_NEAR(bar->getPositionX(), c.x, 0.01f);
    // 20 is half the height of the 40 high fixture button, which puts the bar at y = 738.
    EXPECT_NEAR(bar->getPositionY(), 768.0f - 20.0f - 10.0f, 0.01f);
    std::vector<std::string> names;
    for (engine::Node* item : bar->getChildren()) {
        names.push_back(item->getName());
        EXPECT_EQ(item->getOpacity(), 150);
        // The caption beside the button's icon and inside the button.
        const engine::Label* caption = static_cast<MenuItemImageFontSound*>(item)->GetLabel();
        // The position refers to the anchor point, so the anchor's share of the width is taken off
        // to get the left edge. A caption 60 wide at x = 70 with anchor 0.5 starts at 40.
        const float left =
            caption->getPositionX() - caption->getAnchorPoint().x * caption->getContentSize().width;
        EXPECT_GE(left, Menu_BaseScene::kIconButtonCaptionX) << item->getName();
        EXPECT_LE(left + caption->getContentSize().width, item->getContentSize().width) << item->getName();
    }
    // Compares the order as well as the set: the children must come as menu, skip, replay, with
    // the omitted ones left out.
    EXPECT_EQ(names, c.items);
    // The getter of an omitted button must return nullptr, which callers can use to test for it.
    EXPECT_EQ(scene->GetMenuButton() != nullptr, c.menu);
    EXPECT_EQ(scene->GetSkipButton() != nullptr, c.skip);
    EXPECT_EQ(scene->GetReplayButton() != nullptr, c.replay);
}

INSTANTIATE_TEST_SUITE_P(Flags, ButtonBar,
                         testing::Values(BarCase{"all", true, true, true, {"menu", "skip", "replay"}, 165},
                                         BarCase{"menuOnly", true, false, false, {"menu"}, 55},
                                         BarCase{"skipAndReplay", false, true, true, {"skip", "replay"}, 110},
                                         BarCase{"none", false, false, false, {}, 0}),
                         [](const testing::TestParamInfo<BarCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnimationTest, NewSceneCarriesTheLayerTagAndAllButtons) {
    engine::Scene* scene = AnimationScene::createScene();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 555);
    EXPECT_TRUE(layer->HasMenuButton() && layer->HasSkipButton() && layer->HasReplayButton());
}

struct SkipCase {
    const char* name;
    // Decides whether level 2 is added, and so whether the flow finds a next level.
    bool lastLevel;
    const char* forwardAction; // empty: the skip button is pressed
    std::vector<std::string> log;
};

class SkipAndForward : public LevelFixture, public testing::WithParamInterface<SkipCase> {};

// The end animation of level 1 goes on to level 2's start, that of the last level back to the root.
TEST_P(SkipAndForward, ContinueTheLevelFlow) {
    const SkipCase& c = GetParam();
    const std::string end = std::string("<animation type=\"end\">") + c.forwardAction + "</animation>";
    LevelData* first = AddLevel(1, "", end);
    if (!c.lastLevel) {
        AddLevel(2, "<animation/>", "");
    }
    AnimationScene* scene = PlayLevelAnimation(first, first->endAnimation.get());
    // A case without an action presses the button, which logs at once. A forward action belongs to
    // the sequence and needs time to run.
    if (std::string(c.forwardAction).empty()) {
        scene->GetSkipButton()->activate();
    } else {
        StepSeconds(0.2f);
    }
    // The whole log is compared, so a second request for the same scene would fail the case too.
    EXPECT_EQ(m_log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipAndForward,
    testing::Values(SkipCase{"skipToTheNextLevel", false, "", {"start animation 2"}},
                    SkipCase{"skipAfterTheLastLevel", true, "", {"root"}},
                    SkipCase{
                        "forwardToTheNextLevel", false, "<forwardToNextLevelState/>", {"start animation 2"}},
                    SkipCase{"forwardAfterTheLastLevel", true, "<forwardToNextLevelState/>", {"root"}}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// The router handler returns nullptr, so the first tap leaves the scene in place and the second
// one reaches the same button. One log entry shows that the scene itself ignores the repeat.
TEST_F(LevelFixture, SkipTappedTwiceBeforeTheSwitchActsOnce) {
    LevelData* first = AddLevel(1, "", "<animation type=\"end\"/>");
    AddLevel(2, "<animation/>", "");
    AnimationScene* scene = PlayLevelAnimation(first, first->endAnimation.get());
    scene->GetSkipButton()->activate();
    scene->GetSkipButton()->activate();
    EXPECT_EQ(m_log, std::vector<std::string>{"start animation 2"});
}

// The picture's duration of 1 second is long over after 5, yet neither the next animation nor the
// root may be requested.
TEST_F(LevelFixture, AnAnimationNeverEndsByItself) {
    LevelData* level = AddLevel(1, R"(<animation><image path="figure.png" duration="1"/></animation>)", "");
    PlayLevelAnimation(level, level->startAnimation.get());
    StepSeconds(5.0f);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(LevelFixture, MenuButtonGoesBackToTheRoot) {
    LevelData* level = AddLevel(1, "<animation/>", "");
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    Step();
    // A second scene goes between the root and the animation, making a stack of three. Popping one
    // scene would leave two, so the final count of 1 proves the return to the root.
    director->pushScene(engine::Scene::create());
    Step();
    engine::Scene* scene = AnimationScene::createScene();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
    layer->SetLevelData(level, level->startAnimation.get());
    director->pushScene(scene);
    Step();
    layer->GetMenuButton()->activate();
    Step();
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(LevelFixture, ReplayStartsTheSequenceAgainWithAllButtons) {
    LevelData* level = AddLevel(
        1, R"(<animation transitionDuration="0"><image id="1" path="figure.png" atTime="1"/></animation>)",
        "");
    // The skip button is left out here on purpose: the replayed scene must have it again, since a
    // replay does not take over the old choice of buttons.
    AnimationScene* scene = PlayLevelAnimation(level, level->startAnimation.get(), true, false, true);
    StepSeconds(1.5f);
    ASSERT_NE(scene->GetRegisteredSprite(1), nullptr);
    scene->GetReplayButton()->activate();
    Step();
    AnimationScene* replay =
        AnimationScene::GetAnimationLayer(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay, scene);
    EXPECT_EQ(replay->GetLevelData(), level);
    EXPECT_EQ(replay->GetAnimationData(), level->startAnimation.get());
    EXPECT_TRUE(replay->HasMenuButton() && replay->HasSkipButton() && replay->HasReplayButton());
    // The new scene has its own registry and clock, so the picture due at 1 second is missing now
    // and appears after the next 1.1 seconds.
    EXPECT_EQ(replay->GetRegisteredSprite(1), nullptr);
    StepSeconds(1.1f);
    EXPECT_NE(replay->GetRegisteredSprite(1), nullptr);
}

} // namespace
