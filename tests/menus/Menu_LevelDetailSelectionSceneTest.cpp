/*
 * Checks the level list of one story line: its layout in rows, the lock set by the save point, and
 * the tint of mini-game levels. Each test prepares the line first and then calls Show, since the
 * menu is built from the line's state at that moment. Items are matched to levels through their
 * user data, and a stub loading scene records which level a tap asked for.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "menus/Menu_LevelDetailSelectionScene.h"

namespace {

class LevelListTest : public MainFlowMenuTest {
protected:
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        // Replaces the real loading scene with a blank one, so a tap on a level ends in m_loaded
        // without starting a game.
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Loading, [this](const SceneRequest& r) {
            m_loaded.push_back(r.level);
            return engine::Scene::create();
        });
    }

    Menu_LevelDetailSelectionScene* Show(StoryData* line) {
        ChooseWorld(line);
        Run(Menu_LevelDetailSelectionScene::createScene());
        return Running<Menu_LevelDetailSelectionScene>();
    }

    // The rows of the menu from the top: how many items stand at each height.
    static std::vector<int> Rows(engine::Node* menu) {
        // Groups neighbouring children of equal height, so it relies on the menu holding its items
        // row by row. Seven levels give five items at one height and two at the next, hence {5,
        // 2}.
        std::vector<std::pair<float, int>> rows;
        for (engine::Node* item : menu->getChildren()) {
            if (rows.empty() || rows.back().first != item->getPositionY()) {
                rows.emplace_back(item->getPositionY(), 0);
            }
            ++rows.back().second;
        }
        std::vector<int> counts;
        for (const auto& row : rows) {
            counts.push_back(row.second);
        }
        return counts;
    }

    // Levels passed to the loading scene, in order of request. The line owns them.
    std::vector<LevelData*> m_loaded;
};

struct RowCase {
    const char* name;
    int levels;
    std::vector<int> hidden;
    std::vector<int> rows;
};

class LevelRows : public LevelListTest, public testing::WithParamInterface<RowCase> {};

TEST_P(LevelRows, LeavesOutHiddenLevelsAndFillsRowsOfFive) {
    StoryData* line = AddLine(catalogue().storyLines, 0, 0, GetParam().levels);
    for (int id : GetParam().hidden) {
        // AddLine numbers the levels from 1 in list order, so id 4 is at index 3.
        line->levels[static_cast<std::size_t>(id - 1)]->hideInLevelOverview = true;
    }
    Menu_LevelDetailSelectionScene* scene = Show(line);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Rows(scene->GetLevelMenu()), GetParam().rows);
    for (const auto& level : line->levels) {
        const bool hidden = level->hideInLevelOverview;
        EXPECT_EQ(ItemsFor(scene->GetLevelMenu(), level.get()).empty(), hidden) << "level " << level->id;
    }
}

// Hidden levels leave no gap: seven with one hidden fill {5, 1}, and eleven without the first and
// last leave nine, {5, 4}.
INSTANTIATE_TEST_SUITE_P(Lines, LevelRows,
                         testing::Values(RowCase{"seven", 7, {}, {5, 2}}, RowCase{"five", 5, {}, {5}},
                                         RowCase{"three", 3, {}, {3}},
                                         RowCase{"sevenOneHidden", 7, {4}, {5, 1}},
                                         RowCase{"elevenTwoHidden", 11, {1, 11}, {5, 4}}),
                         [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(LevelListTest, LevelsBeyondTheSavePointAreDimmedAndDoNotReact) {
    StoryData* line = AddLine(catalogue().storyLines, 0, 0, 4);
    // The save point itself is still open: with 2 stored, levels 1 and 2 react while 3 and 4 are
    // dimmed.
    SetSavePoint(*line, 2);
    Menu_LevelDetailSelectionScene* scene = Show(line);
    ASSERT_NE(scene, nullptr);
    for (const auto& level : line->levels) {
        engine::MenuItem* item = ItemsFor(scene->GetLevelMenu(), level.get()).front();
        const bool open = level->id <= 2;
        EXPECT_EQ(item->isEnabled(), open) << "level " << level->id;
        EXPECT_EQ(item->getOpacity(), open ? 255 : 128) << "level " << level->id;
        EXPECT_EQ(item->getName(), "scene " + std::to_string(level->id));
    }
    // The locked level is tapped first, while the list is still running. The full fade is awaited
    // so that a wrongly started scene change would show, as Running would then no longer return
    // this layer.
    ASSERT_TRUE(tap("scene 3"));
    step(kFadeFrames);
    EXPECT_TRUE(m_loaded.empty());
    EXPECT_EQ(Running<Menu_LevelDetailSelectionScene>(), scene);

    ASSERT_TRUE(tap("scene 2"));
    step(2);
    ASSERT_EQ(m_loaded.size(), 1u);
    EXPECT_EQ(m_loaded.front(), line->levels[1].get());
}

TEST_F(LevelListTest, LevelsWithAMiniGameAreTinted) {
    StoryData* line = AddLine(catalogue().storyLines, 0, 0, 2);
    // AddLine made both levels practice drives; changing one before Show leaves the state type as
    // the only difference that can explain the colours.
    line->levels[1]->state->type = StateType::Memory;
    Menu_LevelDetailSelectionScene* scene = Show(line);
    const engine::Color3B practice =
        ItemsFor(scene->GetLevelMenu(), line->levels[0].get()).front()->getColor();
    const engine::Color3B game = ItemsFor(scene->GetLevelMenu(), line->levels[1].get()).front()->getColor();
    EXPECT_EQ(practice, engine::Color3B::WHITE);
    EXPECT_EQ(game, engine::Color3B(251, 213, 115));
}

} // namespace
