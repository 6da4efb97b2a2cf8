/*
 * Runs the level-selection screen against a hand-built catalogue and checks what it shows, where
 * it places things and where its taps lead. Lines, locks, the chosen world and the picture files
 * are prepared first, because the scene is created from them. StoryListTest shares one open and
 * one locked line and a stub for the Loading route, so a tap is judged by the story left in the
 * game setup, the levels the stub recorded and the scene now running.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "menus/Menu_LevelDetailSelectionScene.h"
#include "menus/Menu_LevelSelectionScene.h"
#include "menus/frame/MenuItemImageFontSound.h"

namespace {

class StoryListTest : public MainFlowMenuTest {
protected:
    // World 0 gets an open and a locked line, world 1 one line that must stay off world 0's
    // screen. AddLine appends, so a line added later by a test lands at index 3 of storyLines.
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        m_open = AddLine(catalogue().storyLines, 0, 0, 4);
        m_locked = AddLine(catalogue().storyLines, 0, 1, 4);
        AddLine(catalogue().storyLines, 1, 0, 4);
        m_open->UnlockStoryID(false);
        ChooseWorld(m_open);
        // Stands in for the Loading route: it notes the requested level and answers with an empty
        // scene, so a test reads the choice without playing a level.
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Loading, [this](const SceneRequest& r) {
            m_loaded.push_back(r.level);
            return engine::Scene::create();
        });
    }

    Menu_LevelSelectionScene* Show() {
        Run(Menu_LevelSelectionScene::createScene());
        return Running<Menu_LevelSelectionScene>();
    }

    StoryData* m_open = nullptr;
    StoryData* m_locked = nullptr;
    std::vector<LevelData*> m_loaded;
};

TEST_F(StoryListTest, ShowsTheWorldsLinesWithTheLockOnLockedOnesAndNoLevelListForThem) {
    Menu_LevelSelectionScene* scene = Show();
    ASSERT_NE(scene, nullptr);
    // A line makes two items, a story button and a level-list button, so two lines give 4; the
    // line of world 1 would make it 6.
    ASSERT_EQ(scene->GetStoryMenu()->getChildren().size(), 4u) << "two lines of the park, two rows";
    struct Expected {
        StoryData* line;
        const char* caption;
        float storyScale;
        float levelScale;
    };
    // The locked line keeps its level-list button in the menu at scale 0 instead of leaving it
    // out, so both lines yield two items and index 1 is the level list in either case.
    for (const Expected& e :
         {Expected{m_open, "button_line0_0", 0.48f, 0.65f}, Expected{m_locked, "locked", 0.45f, 0.0f}}) {
        const std::vector<engine::MenuItem*> items = ItemsFor(scene->GetStoryMenu(), e.line);
        ASSERT_EQ(items.size(), 2u) << e.caption;
        EXPECT_EQ(items[0]->getName(), e.caption);
        EXPECT_FLOAT_EQ(items[0]->getScale(), e.storyScale) << e.caption;
        EXPECT_EQ(items[1]->getName(), "scenen");
        EXPECT_FLOAT_EQ(items[1]->getScale(), e.levelScale) << e.caption;
        EXPECT_GT(items[0]->getPositionY(), items[1]->getPositionY())
            << "the level list sits below its story";
    }
}

class StoryListLayoutTest : public MainFlowMenuTest, public testing::WithParamInterface<int> {};

// At the pictures' real sizes, with none to all five of the world's stories open: no tile covers the
// name sign of the world's home picture (its board spans x 372 to 652 and y 160 to 232 from the top),
// and none reaches down to the track layouts below them.
TEST_P(StoryListLayoutTest, NoTileCoversTheWorldsNameSign) {
    writeImage("home.png", 1024, 768);
    for (const char* picture : {"line_normal.png", "line_selected.png"})
        writeImage(picture, 360, 360);
    for (const char* picture : {"btn_Sperre_normal.png", "btn_Sperre_selected.png"})
        writeImage(picture, 300, 300);
    for (const char* picture : {"btn_empty_small_normal.png", "btn_empty_small_selected.png"})
        writeImage(picture, 220, 90);
    writeImage("railroad_layout_with_icons_0_sw.png", 1024, 768);
    std::vector<StoryData*> lines;
    for (int id = 0; id < 5; ++id) {
        lines.push_back(AddLine(catalogue().storyLines, 0, id, 2));
        lines.back()->storyBackground = "home.png";
    }
    // Unlocks from the front: with 3, ids 0 to 2 are open and 3 and 4 stay locked; with 0 even the
    // chosen first line is locked.
    for (int i = 0; i < GetParam(); ++i) {
        lines[static_cast<std::size_t>(i)]->UnlockStoryID(false);
    }
    ChooseWorld(lines.front());
    Run(Menu_LevelSelectionScene::createScene());
    auto* scene = Running<Menu_LevelSelectionScene>();
    ASSERT_NE(scene, nullptr);

    // Rect counts y upwards from its lower left corner, so the board's lower edge at 232 from the
    // top becomes 768 - 232 = 536. The width is 652 - 372 = 280 and the height 232 - 160 = 72.
    const engine::Rect sign(372.0f, 768.0f - 232.0f, 280.0f, 72.0f);
    engine::Node* layout = scene->getChildByName("railroad_layout_with_icons_0_sw.png");
    ASSERT_NE(layout, nullptr);
    const float layoutsTop = layout->getBoundingBox().getMaxY();
    for (engine::Node* child : scene->GetStoryMenu()->getChildren()) {
        // The level-list button of a locked line has scale 0 and covers nothing, so its position
        // does not matter here.
        if (child->getScale() == 0.0f) {
            continue;
        }
        const engine::Rect box = child->getWorldBoundingBox();
        EXPECT_FALSE(box.intersectsRect(sign)) << child->getName() << " with " << GetParam() << " open";
        EXPECT_GT(box.getMinY(), layoutsTop) << child->getName() << " with " << GetParam() << " open";
    }
}

INSTANTIATE_TEST_SUITE_P(OpenStories, StoryListLayoutTest, testing::Values(0, 1, 3, 5));

struct WorldFrameCase {
    StoryPackage world;
    const char* header;
    const char* signKey;
};

class WorldFrameTest : public MainFlowMenuTest, public testing::WithParamInterface<WorldFrameCase> {};

// Each world's screens wear its own header, and its home picture its name in the player's language.
TEST_P(WorldFrameTest, TheWorldsHeaderAndNameSign) {
    writeImage("home.png", 1024, 768);
    // Both headers and both signs exist in either case, so a screen that picks the other world's
    // picture finds it and fails on the name, not on a missing file.
    writeImage(Menu_BaseScene::kHeaderImage, 1024, 110);
    writeImage(Menu_BaseScene::kDetectiveHeaderImage, 1024, 110);
    writeImage("sign_world_park.png", 284, 74);
    writeImage("sign_world_detective.png", 284, 74);
    StoryData* line = AddLine(catalogue().storyLines, GetParam().world, 0, 2);
    line->storyBackground = "home.png";
    line->UnlockStoryID(false);
    ChooseWorld(line);
    Run(Menu_LevelSelectionScene::createScene());
    auto* scene = Running<Menu_LevelSelectionScene>();
    ASSERT_NE(scene, nullptr);

    const std::string header = scene->GetHeader()->getTexture()->getSourcePath();
    EXPECT_EQ(header.substr(header.size() - std::string(GetParam().header).size()), GetParam().header);
    engine::Node* sign = scene->GetBackground()->getChildByName("world_sign");
    ASSERT_NE(sign, nullptr);
    ASSERT_FALSE(sign->getChildren().empty());
    auto* name = dynamic_cast<engine::Label*>(sign->getChildren().front());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), Localization::Instance()->Localize(GetParam().signKey));
    EXPECT_LT(name->getContentSize().width, sign->getContentSize().width) << "the name fits its board";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldFrameTest,
                         testing::Values(WorldFrameCase{0, Menu_BaseScene::kHeaderImage, "world_sign_park"},
                                         WorldFrameCase{1, Menu_BaseScene::kDetectiveHeaderImage,
                                                        "world_sign_detective"}));

TEST_F(StoryListTest, ALockedStoryShowsTheMessageBoxAndStaysChosen) {
    Menu_LevelSelectionScene* scene = Show();
    ASSERT_TRUE(tap("locked"));
    step(2);
    engine::MessageBox* box = ShownMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitle(), Localization::Instance()->Localize("message_story_not_unlocked"));
    EXPECT_EQ(box->getMessage(), "");
    EXPECT_TRUE(m_loaded.empty());
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->story, m_locked);
    EXPECT_EQ(Running<Menu_LevelSelectionScene>(), scene);
}

TEST_F(StoryListTest, ALockedStorysLevelListButtonCannotBeHit) {
    Menu_LevelSelectionScene* scene = Show();
    engine::MenuItem* hidden = ItemsFor(scene->GetStoryMenu(), m_locked)[1];
    // A hit would choose the locked line, as the level-list button of an open line does, so the
    // story still being m_open shows that the touch missed. The wait gives a wrongly started scene
    // change time to finish.
    TouchCentreOf(hidden);
    step(kFadeFrames);
    EXPECT_EQ(Running<Menu_LevelSelectionScene>(), scene);
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->story, m_open);
}

struct SavePointCase {
    const char* name;
    int savePoint;
    int expectedLevel;
};

class StoryStart : public StoryListTest, public testing::WithParamInterface<SavePointCase> {};

TEST_P(StoryStart, AnOpenStoryLoadsItsSavePointOrItsFirstLevelWhenFinished) {
    if (GetParam().savePoint > 0) {
        SetSavePoint(*m_open, GetParam().savePoint);
    }
    Show();
    ASSERT_TRUE(tap("button_line0_0"));
    step(2);
    ASSERT_EQ(m_loaded.size(), 1u);
    ASSERT_NE(m_loaded.front(), nullptr);
    EXPECT_EQ(m_loaded.front()->id, GetParam().expectedLevel);
    EXPECT_EQ(m_loaded.front()->story, m_open);
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->story, m_open);
}

// The line has four levels. Save points 3 and 4 load their own level; 0 sets none and 5 lies past
// the last level, and both begin at level 1.
INSTANTIATE_TEST_SUITE_P(SavePoints, StoryStart,
                         testing::Values(SavePointCase{"fresh", 0, 1}, SavePointCase{"atLevel3", 3, 3},
                                         SavePointCase{"atLastLevel", 4, 4}, SavePointCase{"finished", 5, 1}),
                         [](const testing::TestParamInfo<SavePointCase>& info) { return info.param.name; });

TEST_F(StoryListTest, TheLevelListButtonChoosesTheLineAndOpensItsLevels) {
    AddLine(catalogue().storyLines, 0, 2, 2)->UnlockStoryID(false);
    Show();
    // SetUp added three lines, so the new one is index 3 in the catalogue though it is the third
    // of world 0.
    StoryData* third = catalogue().storyLines[3].get();
    auto* scene = Running<Menu_LevelSelectionScene>();
    TouchCentreOf(ItemsFor(scene->GetStoryMenu(), third)[1]);
    step(kFadeFrames);
    EXPECT_NE(Running<Menu_LevelDetailSelectionScene>(), nullptr);
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->story, third);
    // The detail scene is pushed over the list, so the stack holds both and the list can be
    // returned to.
    EXPECT_EQ(director()->getSceneStack().size(), 2u);
}

} // namespace
