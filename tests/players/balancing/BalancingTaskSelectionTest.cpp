/*
 * Tests the two screens for choosing a balancing task, one for the game and one for the ranking.
 * The fixture builds a small story of three levels and puts it into the shared game setup, where
 * the game's menu finds the levels to change. The tests call the menus' methods directly instead
 * of tapping, then read the task items, the provider's task list or the levels. Page checks rely
 * on item names, which number the tasks by their place in the list.
 */
#include "tests/players/PlayerSceneTest.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/ui/Menu.h"
#include "players/balancing/Highscore_BalancingTaskSelection.h"
#include "players/balancing/Menu_BalancingTaskSelection.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class BalancingTaskSelectionTest : public PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        for (const char* button : {"btn_empty", "btn_aufgabehinzufuegen"}) {
            writeImage(std::string(button) + "_normal.png", 200, 200);
            writeImage(std::string(button) + "_selected.png", 200, 200);
        }
        for (const BalancingTaskData& task : BalancingTaskProvider::BuiltInTasks()) {
            writeImage(task.picture, 64, 48);
        }
        SignInNewPlayer("Mia");
        // The park's balancing game: two levels with balancing states and one practice drive.
        m_line = std::make_unique<StoryData>("");
        m_line->package = 0;
        m_line->storyid = 1;
        for (int id = 1; id <= 3; ++id) {
            auto level = std::make_unique<LevelData>();
            level->id = id;
            // The links from level to story and from state to level are plain pointers back to the
            // owners; m_line owns the levels, and each level owns its state.
            level->story = m_line.get();
            if (id < 3) {
                auto state = std::make_unique<DrivingBalanceStateData>();
                state->type = StateType::Balance;
                // A picture is set beforehand, so that a test can see it replaced and not merely
                // added to.
                state->taskPictures = {"old.jpg"};
                level->state = std::move(state);
            } else {
                level->state = std::make_unique<DrivingPracticeStateData>();
            }
            // Moving the unique_ptr into the story does not move the level itself, so this address
            // stays valid.
            level->state->level = level.get();
            m_line->AppendLevel(std::move(level));
        }
        // Both calls receive a plain pointer, so m_line has to stay alive as long as the game
        // state uses it.
        GOD::Instance()->InitStoryData(m_line.get());
        GOD::Instance()->GetGameSetup()->game = m_line.get();
    }

    // The task items shown, by name, and whether the page buttons show.
    static std::vector<std::string> shownTasks(BalancingTaskPage& page) {
        std::vector<std::string> names;
        for (const engine::Node* item : page.GetTaskMenu()->getChildren()) {
            names.push_back(item->getName());
        }
        return names;
    }
    static bool leftShown(BalancingTaskPage& page) {
        // The page menu holds the left button first and the right one second; they are hidden when
        // not needed, not removed, so the indexes hold on both pages.
        return page.GetPageMenu()->getChildren()[0]->isVisible();
    }
    static bool rightShown(BalancingTaskPage& page) {
        return page.GetPageMenu()->getChildren()[1]->isVisible();
    }

    std::unique_ptr<StoryData> m_line;
};

TEST_F(BalancingTaskSelectionTest, TheSixBuiltInTasksShowOverTwoPages) {
    auto* menu = run<Menu_BalancingTaskSelection>(Menu_BalancingTaskSelection::createScene());
    ASSERT_NE(menu, nullptr);
    // A page takes four tasks, and the add item comes on top of them.
    EXPECT_EQ(shownTasks(*menu), (std::vector<std::string>{"task0", "task1", "task2", "task3", "add_task"}));
    EXPECT_FALSE(leftShown(*menu));
    EXPECT_TRUE(rightShown(*menu));
    menu->PageRight();
    EXPECT_EQ(menu->GetFirstShown(), 4);
    EXPECT_EQ(shownTasks(*menu), (std::vector<std::string>{"task4", "task5", "add_task"}));
    EXPECT_TRUE(leftShown(*menu));
    EXPECT_FALSE(rightShown(*menu));
    // Four tasks further on would be 8, past the six there are, so the page stays where it is.
    menu->PageRight();
    EXPECT_EQ(menu->GetFirstShown(), 4);
    menu->PageLeft();
    EXPECT_EQ(menu->GetFirstShown(), 0);

    // The ranking's task choice pages the same way, without the add item.
    auto* ranking = run<Highscore_BalancingTaskSelection>(Highscore_BalancingTaskSelection::createScene());
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(shownTasks(*ranking), (std::vector<std::string>{"task0", "task1", "task2", "task3"}));
}

TEST_F(BalancingTaskSelectionTest, APickedPhotoBecomesTheFirstTaskAndAnEmptyAnswerChangesNothing) {
    auto* menu = run<Menu_BalancingTaskSelection>(Menu_BalancingTaskSelection::createScene());
    ASSERT_NE(menu, nullptr);
    // An empty path means that no photo was picked.
    menu->ImagePicked("");
    EXPECT_EQ(BalancingTaskProvider::Instance()->GetTasks().size(), 6u);
    writeImage("QTX_5.png", 64, 48);
    const std::string photo = folder().path() + "images/QTX_5.png";
    menu->ImagePicked(photo);
    EXPECT_EQ(menu->GetLastPhotoPath(), photo);
    ASSERT_EQ(BalancingTaskProvider::Instance()->GetTasks().size(), 7u);
    EXPECT_EQ(BalancingTaskProvider::Instance()->GetTasks().front().picture, photo);
    // The page is rebuilt a second later, the new task first.
    frames(70);
    // The name gives the place, not the picture, so the new first task is "task0" too. Of seven
    // tasks four fit the page, which with the add item makes five.
    EXPECT_EQ(shownTasks(*menu).front(), "task0");
    EXPECT_EQ(shownTasks(*menu).size(), 5u);
}

TEST_F(BalancingTaskSelectionTest, ChoosingATaskPutsItOnEveryBalancingLevelAndStartsTheFirst) {
    auto* menu = run<Menu_BalancingTaskSelection>(Menu_BalancingTaskSelection::createScene());
    ASSERT_NE(menu, nullptr);
    std::vector<LevelData*> started;
    // This entry has to be in place before the button is pressed. It notes the level it was asked
    // for and returns no scene, so the test can check the request without building the explanation
    // screen.
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::BalancingExplanation,
                                      [&started](const SceneRequest& request) -> engine::Scene* {
                                          started.push_back(request.level);
                                          return nullptr;
                                      });
    // Index 2 is the third task on the first page, whose picture is expected on the levels below.
    engine::Node* item = menu->GetTaskMenu()->getChildren()[2];
    menu->TaskButtonPressed(item);
    // Only the first two levels have a balancing state; the third is the practice drive, which the
    // cast would turn into null.
    for (int i = 0; i < 2; ++i) {
        const auto* state = dynamic_cast<DrivingBalanceStateData*>(m_line->levels[i]->state.get());
        EXPECT_EQ(state->taskPictures, std::vector<std::string>{"paper_big_blue.jpg"});
    }
    // Both balancing levels were changed, but a single start is requested, for the first of them.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front(), m_line->levels.front().get());
}

} // namespace
