/*
 * Checks the world-choice screen: which buttons it builds for a catalogue and a language, and what
 * a tap on them sets off. The fixture supplies two worlds; language, pictures, routes and extra
 * lines are added before the scene is run, as it builds itself from them. Results are read from
 * the game setup, the stored settings, the director's scene stack or a stub on the Animation
 * route.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "engine/render/Sprite.h"
#include "menus/Menu_InstructionRailScene.h"
#include "menus/Menu_StorySelectionScene.h"

namespace {

class StorySelectionTest : public MainFlowMenuTest {
protected:
    // World 0 has two lines and world 1 has one, so one button per world (2) can be told from one
    // button per line (3).
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        m_park = AddLine(catalogue().storyLines, 0, 0, 3);
        AddLine(catalogue().storyLines, 0, 1, 3);
        m_detective = AddLine(catalogue().storyLines, 1, 0, 3);
    }

    StoryData* m_park = nullptr;
    StoryData* m_detective = nullptr;
};

// items counts the whole menu: two world buttons, and in German a more-info item for both worlds
// as well, which makes 4.
struct LanguageCase {
    const char* name;
    engine::LanguageType language;
    int items;
    bool moreInfoRow;
};

class WorldMenuByLanguage : public StorySelectionTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(WorldMenuByLanguage, ShowsOneButtonPerWorldAndMoreInfoOnlyInGerman) {
    UseLanguage(GetParam().language);
    Run(Menu_StorySelectionScene::createScene());
    auto* scene = Running<Menu_StorySelectionScene>();
    ASSERT_NE(scene, nullptr);
    engine::Menu* menu = scene->GetWorldMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(static_cast<int>(menu->getChildren().size()), GetParam().items);
    const std::vector<engine::MenuItem*> park = ItemsFor(menu, m_park);
    const std::vector<engine::MenuItem*> detective = ItemsFor(menu, m_detective);
    ASSERT_FALSE(park.empty());
    ASSERT_FALSE(detective.empty());
    EXPECT_EQ(park.front()->getName(), "world_0_normal.png");
    EXPECT_EQ(detective.front()->getName(), "world_1_normal.png");
    EXPECT_FLOAT_EQ(park.front()->getPositionY(), detective.front()->getPositionY())
        << "world buttons share a row";
    EXPECT_EQ(find("more_info") != nullptr, GetParam().moreInfoRow);
    if (GetParam().moreInfoRow) {
        ASSERT_EQ(park.size(), 2u);
        EXPECT_LT(park[1]->getPositionY(), park[0]->getPositionY()) << "more info stands below its world";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldMenuByLanguage,
                         testing::Values(LanguageCase{"english", engine::LanguageType::English, 2, false},
                                         LanguageCase{"spanish", engine::LanguageType::Spanish, 2, false},
                                         LanguageCase{"german", engine::LanguageType::German, 4, true}),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

TEST_F(StorySelectionTest, ChoosingAWorldStartsANewSetupAndReplacesTheScreenByTheRailInstructions) {
    ChooseWorld(m_park);
    // A leftover mode of 1 and the park as chosen story make the reset visible: afterwards the
    // mode is -1 and the story is the detective line.
    GOD::Instance()->GetGameSetup()->mode = 1;
    Run(Menu_StorySelectionScene::createScene());
    ASSERT_TRUE(tap("world_1_normal.png"));
    step(kFadeFrames);
    ASSERT_NE(Running<Menu_InstructionRailScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "replaced, not pushed";
    EXPECT_EQ(spokenClips(), (std::vector<std::string>{"choose_world.mp3", "build_rails.mp3"}))
        << "each screen says what it asks";
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->story, m_detective);
    EXPECT_EQ(setup->mode, -1);
    // The fallback of -1 differs from world 1, so a key that was not stored fails the check.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("LastSelectedStoryPackage", -1), 1);
}

TEST_F(StorySelectionTest, TheConnectionIconShowsALostStationFromTheFirstFrame) {
    EXPECT_FALSE(Network::Instance().isConnectedWithLoco());
    // Built by create() and put into a scene afterwards, so the icon can be examined before the
    // layer is shown for the first time.
    auto* layer = Menu_StorySelectionScene::create();
    ASSERT_NE(layer->GetWifiIcon(), nullptr);
    EXPECT_EQ(layer->GetWifiIcon()->getTag(), 1) << "built showing the disconnected picture";
    Run(Menu_BaseScene::createSceneWithLayer(layer));
    step(30);
    EXPECT_EQ(layer->GetWifiIcon()->getTag(), 1);
}

TEST_F(StorySelectionTest, TheTrainLogoTootsAndRocksWhenTappedAndLeadsNowhere) {
    writeImage("halvorlogo.png", 200, 120);
    Run(Menu_StorySelectionScene::createScene());
    auto* scene = Running<Menu_StorySelectionScene>();
    ASSERT_NE(scene, nullptr);
    engine::Node* logo = find("halvorlogo.png");
    ASSERT_NE(logo, nullptr);
    TouchCentreOf(logo);
    step(10);
    EXPECT_NE(logo->getActionByTag(Menu_StorySelectionScene::kLogoWiggleTag), nullptr);
    EXPECT_NE(logo->getRotation(), 0.0f) << "it rocks";
    // The second touch comes 10 frames into the wiggle, while it still runs, and must not toot
    // again. The 120 frames after it let the wiggle run out, so the rotation is back to 0.
    TouchCentreOf(logo);
    step(120);
    EXPECT_EQ(playedEffects(Menu_StorySelectionScene::kLogoTootSound), 1) << "one toot per wiggle";
    EXPECT_FLOAT_EQ(logo->getRotation(), 0.0f) << "it comes to rest upright";
    EXPECT_EQ(Running<Menu_StorySelectionScene>(), scene);
}

TEST_F(StorySelectionTest, TheWorldMenuIsBuiltAnewOnEveryEntry) {
    Run(Menu_StorySelectionScene::createScene());
    auto* scene = Running<Menu_StorySelectionScene>();
    ASSERT_NE(scene, nullptr);
    // Covering the scene takes its menu away and uncovering builds a new one. One item for the
    // park at the end shows that no old copy was left beside it.
    director()->pushScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(scene->GetWorldMenu(), nullptr);
    director()->popScene();
    step(2);
    EXPECT_NE(scene->GetWorldMenu(), nullptr);
    EXPECT_EQ(ItemsFor(scene->GetWorldMenu(), m_park).size(), 1u);
}

struct MoreInfoCase {
    const char* name;
    bool withLevelledLine;
};

class MoreInfo : public StorySelectionTest, public testing::WithParamInterface<MoreInfoCase> {};

TEST_P(MoreInfo, PushesTheFirstLevelOfTheWorldsMoreInfoLineWithALevel) {
    UseLanguage(engine::LanguageType::German);
    // World 0's first more-info line has no level and must be passed over; world 1's has levels
    // but belongs to the other world. That leaves the optional line below as the one valid target.
    AddLine(catalogue().moreInfoLines, 0, 0, 0);
    AddLine(catalogue().moreInfoLines, 1, 0, 2);
    // Stays null when world 0 has no line with a level; it is dereferenced in the levelled branch
    // alone.
    StoryData* park = GetParam().withLevelledLine ? AddLine(catalogue().moreInfoLines, 0, 1, 2) : nullptr;
    std::vector<LevelData*> pushed;
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::Animation,
                                      [&pushed](const SceneRequest& r) -> engine::Scene* {
                                          EXPECT_TRUE(r.pushed);
                                          pushed.push_back(r.level);
                                          return nullptr;
                                      });
    Run(Menu_StorySelectionScene::createScene());
    ASSERT_TRUE(tap("more_info"));
    step(2);
    if (GetParam().withLevelledLine) {
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed.front(), park->levels.front().get());
    } else {
        EXPECT_TRUE(pushed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, MoreInfo,
                         testing::Values(MoreInfoCase{"levelled", true}, MoreInfoCase{"onlyEmpty", false}),
                         [](const testing::TestParamInfo<MoreInfoCase>& info) { return info.param.name; });

} // namespace
