/*
 * Drives the highscore menu scenes with simulated taps and checks which scene follows and which
 * table rows it shows. The fixture puts a StoryData into the GOD singleton, and the tests change
 * its storyid to steer the menus. Results go through the BaseHighScoreDataProvider singleton,
 * which is reset around each test because it outlives the fixture. A scene has to be run before a
 * tap, and frames have to pass before the scene that follows can be looked up.
 */
#include "tests/players/PlayerSceneTest.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "engine/render/DrawNode.h"
#include "players/balancing/Highscore_BalancingTaskSelection.h"
#include "players/highscores/HighscoreScene.h"
#include "players/highscores/Highscore_ChooseDifficultyScene.h"
#include "players/highscores/Highscore_ChooseLengthScene.h"
#include "players/highscores/Menu_HighscoreScene.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class HighscoreScenesTest : public PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        for (const char* button : {"btn_Einfach", "btn_Mittel", "btn_Schwer", "btn_empty"}) {
            writeImage(std::string(button) + "_normal.png", 120, 120);
            writeImage(std::string(button) + "_selected.png", 120, 120);
        }
        BaseHighScoreDataProvider::Instance()->Reset();
        m_line = std::make_unique<StoryData>("");
        m_line->package = 0;
        m_line->storyid = 0;
        GOD::Instance()->InitStoryData(m_line.get());
        // The setup points at the object m_line owns, so a test that later sets m_line->storyid
        // changes what the scenes read.
        GOD::Instance()->GetGameSetup()->game = m_line.get();
    }
    void TearDown() override {
        BaseHighScoreDataProvider::Instance()->Reset();
        PlayerSceneTest::TearDown();
    }

    // Looks through the direct children of the running scene and gives the first of the wanted
    // type; nullptr means that another scene is running.
    template <typename Layer> static Layer* running() {
        for (engine::Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    static void saveResults(const std::string& table, const std::vector<int>& points) {
        BaseHighScoreDataProvider* tables = BaseHighScoreDataProvider::Instance();
        // The table has to be chosen first, since saveNewHighScore takes no table name. The points
        // are saved in the given order, so the last one counts as the newest.
        tables->InitWithFileName(table);
        for (int p : points) {
            BaseHighScoreData entry;
            entry.points = p;
            tables->saveNewHighScore(entry);
        }
    }

    // Counts row1, row2 and so on up to the first missing name, so rows behind a gap would not be
    // counted.
    static int shownRows() {
        int rows = 0;
        while (find("row" + std::to_string(rows + 1)) != nullptr) {
            ++rows;
        }
        return rows;
    }

    std::unique_ptr<StoryData> m_line;
};

TEST_F(HighscoreScenesTest, TheDifficultyLeadsToTheTaskTheLengthOrTheTable) {
    const struct {
        int storyid;
        bool task;
        bool length;
    } cases[] = {{1, true, false}, {3, false, true}, {0, false, false}, {4, false, false}};
    for (const auto& c : cases) {
        m_line->storyid = c.storyid;
        auto* menu = run<Highscore_ChooseDifficultyScene>(Highscore_ChooseDifficultyScene::createScene());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(tap("medium")) << c.storyid;
        frames(60);
        EXPECT_EQ(GOD::Instance()->GetHighscoreDifficulty(), 1);
        EXPECT_EQ(running<Highscore_BalancingTaskSelection>() != nullptr, c.task) << c.storyid;
        EXPECT_EQ(running<Highscore_ChooseLengthScene>() != nullptr, c.length) << c.storyid;
        EXPECT_EQ(running<HighscoreScene>() != nullptr, !c.task && !c.length) << c.storyid;
    }
}

TEST_F(HighscoreScenesTest, TheLengthChoiceShowsTheTableOfThatLength) {
    m_line->storyid = 3;
    // The name is built from package 0, game 3, difficulty 2 (hard) and length 2 (long), the
    // choices made below.
    saveResults("HighScoreData_0_3_hard_long", {12, 30});
    GOD::Instance()->InitHighscoreDifficulty(2);
    auto* menu = run<Highscore_ChooseLengthScene>(Highscore_ChooseLengthScene::createScene());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("long"));
    frames(60);
    ASSERT_NE(running<HighscoreScene>(), nullptr);
    EXPECT_EQ(GOD::Instance()->GetHighscoreLength(), 2);
    EXPECT_EQ(BaseHighScoreDataProvider::Instance()->GetFileName(), "HighScoreData_0_3_hard_long");
    EXPECT_EQ(shownRows(), 2);
    // A table opened through the menus marks no row, although 30 was saved a moment ago.
    EXPECT_EQ(find("highlightedRow1"), nullptr);
    EXPECT_EQ(find("highlightedRow2"), nullptr);
}

TEST_F(HighscoreScenesTest, TheResultJustSavedIsHighlightedOnlyWhenItIsAmongTheFiveBest) {
    GOD::Instance()->InitDifficulty(0);
    const struct {
        std::vector<int> points; // the last one is the result just saved
        int shown;
        int highlighted; // 0: none
    } cases[] = {{{7}, 1, 1}, {{10, 20, 15}, 3, 2}, {{50, 40, 30, 20, 10, 5}, 5, 0}, {{50, 40, 30, 20, 10, 45}, 5, 2}};
    for (const auto& c : cases) {
        // Results left by the case before would add rows and shift the places.
        std::filesystem::remove(folder().path() + "HighScoreData_0_0_easy");
        saveResults("HighScoreData_0_0_easy", c.points);
        run<Menu_HighscoreScene>(Menu_HighscoreScene::createScene());
        EXPECT_EQ(shownRows(), c.shown);
        for (int row = 1; row <= 5; ++row) {
            // No row has the number 0, so a case with 0 demands that none of the five is
            // highlighted.
            EXPECT_EQ(find("highlightedRow" + std::to_string(row)) != nullptr, row == c.highlighted) << row;
        }
    }
}

} // namespace
