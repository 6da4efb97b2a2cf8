/*
 * Runs sequence actions that add a button, highlight the skip button, unlock story content or
 * leave the scene. Each test writes a small sequence as XML, plays it for a while and then reads
 * the result from the scene, the Director's stack or LevelFixture's log. Actions that go through
 * the router show up in m_log, because the fixture's handlers return no scene. Popping and
 * forwarding to the next animation do change the Director's scenes. UnlockTest also adds lines to
 * the shared StoryDataProvider and has to take them out again.
 */
#include "LevelFixture.h"

#include "content/StoryDataProvider.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/frame/MenuItemImageFontSound.h"

namespace {

// The menu a "button" action adds (drawn at 40 in these sequences).
engine::Menu* FindButtonMenu(AnimationScene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        // The button bar can be a Menu child of the same scene, so the type alone is not enough. A
        // sequence must keep zIndex="40" for its button to be found.
        if (menu != nullptr && menu->getLocalZOrder() == 40) {
            return menu;
        }
    }
    return nullptr;
}

// Attributes added to the button element, the expected position of its menu, and the log expected
// once the button is activated.
struct ButtonCase {
    const char* name;
    const char* attributes;
    engine::Vec2 position;
    std::vector<std::string> log;
};

class ButtonAction : public LevelFixture, public testing::WithParamInterface<ButtonCase> {};

// The fixture button is 100 x 40, scaled by 0.75.
TEST_P(ButtonAction, ShowsAScaledButtonThatLeadsToItsMenu) {
    const ButtonCase& c = GetParam();
    AnimationScene* scene = Play(std::string(R"(<animation><button path="btn_go_normal.png"
        selectedPath="btn_go_selected.png" locaText="button_levels" zIndex="40" )") +
                                 c.attributes + "/></animation>");
    Step(2);
    engine::Menu* menu = FindButtonMenu(scene);
    ASSERT_NE(menu, nullptr);
    // Code 21 puts the button in the bottom left corner using its unscaled width but its scaled
    // height: x = 100 / 2 = 50 and y = 40 * 0.75 / 2 = 15. A yOffset of 10 makes that 25. Without
    // a start position the menu sits at the origin, and the offset is still added, giving (0, 10).
    EXPECT_NEAR(menu->getPositionX(), c.position.x, 0.01f);
    EXPECT_NEAR(menu->getPositionY(), c.position.y, 0.01f);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<MenuItemImageFontSound*>(menu->getChildren()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getScale(), 0.75f);
    ASSERT_NE(item->GetLabel(), nullptr);
    EXPECT_EQ(item->GetLabel()->getString(), "To the levels");
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::WHITE);
    // A known link first returns to the root and then asks for its menu, so the log has two
    // entries in that order. A missing or unknown link leaves it empty.
    item->activate();
    EXPECT_EQ(m_log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonAction,
    testing::Values(ButtonCase{"toTheLevelSelection",
                               R"(buttonLinkTo="0" startPosition="21" yOffset="10")",
                               {50, 25},
                               {"root", "Menu_LevelSelectionScene"}},
                    ButtonCase{"toTheGameSelection",
                               R"(buttonLinkTo="1" startPosition="21")",
                               {50, 15},
                               {"root", "Menu_GameSelectionScene"}},
                    ButtonCase{"withoutPositionAtTheOrigin", R"(yOffset="10")", {0, 10}, {}},
                    ButtonCase{"otherLinksDoNothing", R"(buttonLinkTo="7")", {0, 0}, {}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, OnTapHighlightsTheSkipButton) {
    AnimationScene* scene = Play(R"(<animation><ontap atTime="1"/></animation>)");
    engine::MenuItemSprite* skip = scene->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    // Kept for comparison, since the highlight swaps the button's image as well as raising its
    // opacity from 150 to 255.
    engine::Node* normal = skip->getNormalImage();
    Step();
    // Just before the action's time of 1 second nothing may have changed; the next 0.7 seconds
    // carry the scene past it.
    StepSeconds(0.9f);
    EXPECT_EQ(skip->getOpacity(), 150);
    EXPECT_EQ(skip->getNormalImage(), normal);
    StepSeconds(0.7f);
    EXPECT_EQ(skip->getOpacity(), 255);
    EXPECT_NE(skip->getNormalImage(), normal);
}

TEST_F(AnimationTest, OnTapWithoutSkipButtonDoesNothing) {
    m_animation = ReadAnimation(R"(<animation><ontap/><buttonReplay/></animation>)");
    engine::Scene* scene = AnimationScene::createScene();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
    // The bar has neither a skip nor a replay button, so both actions of the sequence lack their
    // button. They must leave the scene running instead of failing or restarting it.
    layer->CreateMenu(true, false, false);
    // The layer keeps the pointer it is given, so the parsed data stays in m_animation while the
    // scene plays. There is no level in this test.
    layer->SetLevelData(nullptr, m_animation.get());
    engine::Director::getInstance()->runWithScene(scene);
    StepSeconds(1.0f);
    EXPECT_EQ(layer->GetSkipButton(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

// Lines of both worlds added to the catalogue for one test and removed afterwards.
class UnlockTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Puts the fixture's own line into world 0, the world whose lines the unlock actions may
        // open.
        m_line->package = 0;
        StoryDataProvider* catalogue = StoryDataProvider::Instance();
        // The catalogue is shared by the whole process. The counts taken before the additions are
        // what TearDown cuts the lists back to.
        m_storyCount = catalogue->storyLines.size();
        m_gameCount = catalogue->gameLines.size();
        AddLine(catalogue->storyLines, "parkStory", 0, 1);
        // Shares its number 1 with parkStory but belongs to world 1, as detectiveGame2 does with
        // parkGame2. An unlock that ignored the world would open these as well.
        AddLine(catalogue->storyLines, "detectiveStory", 1, 1);
        AddLine(catalogue->gameLines, "parkGame2", 0, 2);
        AddLine(catalogue->gameLines, "parkGame3", 0, 3);
        AddLine(catalogue->gameLines, "detectiveGame2", 1, 2);
    }
    void TearDown() override {
        StoryDataProvider* catalogue = StoryDataProvider::Instance();
        // Works because AddLine appends at the end: shrinking to the old count destroys the added
        // lines and keeps those that were there before.
        catalogue->storyLines.resize(m_storyCount);
        catalogue->gameLines.resize(m_gameCount);
        LevelFixture::TearDown();
    }

    void AddLine(std::vector<std::unique_ptr<StoryData>>& lines, const std::string& name,
                 StoryPackage package, int number) {
        auto line = std::make_unique<StoryData>("lines/" + name + ".xml");
        line->storyname = name;
        line->package = package;
        line->storyid = number;
        // The catalogue owns the line, while m_lines keeps a plain pointer to it. It stays valid
        // when the list grows, since the StoryData itself does not move, but ends with the resize
        // in TearDown.
        m_lines[name] = line.get();
        lines.push_back(std::move(line));
    }

    std::vector<std::string> Unlocked() const {
        std::vector<std::string> names;
        // The map is sorted by name, so the result is in alphabetical order and the expected lists
        // must be too: parkGame3 comes before parkStory.
        for (const auto& entry : m_lines) {
            if (entry.second->IsStoryIDUnlocked()) {
                names.push_back(entry.first);
            }
        }
        return names;
    }

    std::map<std::string, StoryData*> m_lines;
    size_t m_storyCount = 0;
    size_t m_gameCount = 0;
};

TEST_F(UnlockTest, UnlocksOnlyTheNumberedLinesOfTheLevelsWorld) {
    struct Case {
        const char* attributes;
        std::vector<std::string> unlocked;
    };
    const std::vector<Case> cases = {
        {R"(unlockGame="2")", {"parkGame2"}},
        {R"(unlockStory="1")", {"parkStory"}},
        {R"(unlockStory="1" unlockGame="3")", {"parkGame3", "parkStory"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // A new player for each case, named after its attributes, so that what an earlier case
        // unlocked does not count in the next one.
        SignInNewPlayer(std::string("player") + c.attributes);
        LevelData* level =
            AddLevel(1, std::string("<animation><unlockContent ") + c.attributes + "/></animation>", "");
        PlayLevelAnimation(level, level->startAnimation.get());
        StepSeconds(0.1f);
        EXPECT_EQ(Unlocked(), c.unlocked);
    }
}

TEST_F(LevelFixture, ForwardToMainMenuPopsToTheRoot) {
    LevelData* level = AddLevel(1, "<animation><forwardToMainMenu atTime=\"0.5\"/></animation>", "");
    engine::Director* director = engine::Director::getInstance();
    PlayLevelAnimation(level, level->startAnimation.get());
    // The plain root scene and the animation on top of it. The action is due at 0.5 seconds, so
    // both must still be there.
    EXPECT_EQ(director->getSceneCount(), 2u);
    StepSeconds(0.7f);
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(LevelFixture, PopSceneReturnsToTheSceneBelow) {
    LevelData* level = AddLevel(1, "<animation><popScene/></animation>", "");
    engine::Director* director = engine::Director::getInstance();
    PlayLevelAnimation(level, level->startAnimation.get());
    // The front of the stack is its bottom, the root scene that PlayLevelAnimation ran first. It
    // is fetched before the pop to compare it with the running scene afterwards.
    engine::Scene* below = director->getSceneStack().front();
    StepSeconds(0.2f);
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(director->getRunningScene(), below);
}

TEST_F(LevelFixture, ForwardToNextAnimationKeepsTheButtons) {
    LevelData* first = AddLevel(1, "", "<animation type=\"end\"><forwardToNextAnimation/></animation>");
    LevelData* second =
        AddLevel(2, R"(<animation transitionDuration="0"><image id="1" path="figure.png"/></animation>)", "");
    // Leaving out just the skip button makes the flags differ from the default, so the checks
    // below can tell buttons taken over from buttons newly created.
    AnimationScene* scene = PlayLevelAnimation(first, first->endAnimation.get(), true, false, true);
    StepSeconds(0.2f);
    AnimationScene* next =
        AnimationScene::GetAnimationLayer(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, scene);
    EXPECT_EQ(next->GetLevelData(), second);
    EXPECT_EQ(next->GetAnimationData(), second->startAnimation.get());
    EXPECT_TRUE(next->HasMenuButton());
    EXPECT_FALSE(next->HasSkipButton());
    EXPECT_TRUE(next->HasReplayButton());
    EXPECT_NE(next->GetRegisteredSprite(1), nullptr);
    // The next animation replaces the current one instead of being pushed on top, otherwise the
    // count would be 3.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
}

// The parameter is true when there is a level 2 with an end animation alone, and false when level
// 1 is the last.
class ForwardWithNothingToGoTo : public LevelFixture, public testing::WithParamInterface<bool> {};

// The last level, or a next level without a start animation: the sequence stays.
TEST_P(ForwardWithNothingToGoTo, Stays) {
    LevelData* first = AddLevel(1, "", "<animation type=\"end\"><forwardToNextAnimation/></animation>");
    if (GetParam()) {
        AddLevel(2, "", "<animation type=\"end\"/>");
    }
    AnimationScene* scene = PlayLevelAnimation(first, first->endAnimation.get());
    StepSeconds(0.2f);
    // Comparing the layer with the one first played shows that the scene was not replaced by
    // another animation. The empty log shows that the root was not requested either.
    EXPECT_EQ(AnimationScene::GetAnimationLayer(engine::Director::getInstance()->getRunningScene()), scene);
    EXPECT_TRUE(m_log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ForwardWithNothingToGoTo, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("nextLevelWithoutStart")
                                               : std::string("lastLevel");
                         });

} // namespace
