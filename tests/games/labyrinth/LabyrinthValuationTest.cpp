/*
 * Checks the screen after a won labyrinth level: the points it awards, the text that lists them
 * and the hearts the state adds for the next level. Each test builds its levels and players first
 * and then runs the screen's scene for a step, after which the results can be read from the screen
 * and the runtime data.
 */
#include "tests/driving/FlowSceneTest.h"

#include "content/Localization.h"
#include "engine/render/Label.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"
#include "games/detective/labyrinth/DrivingLabyrinth_ValuationScreen.h"
#include "menus/frame/PopupController.h"

#include <string>

namespace {

class LabyrinthValuationTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        Localization::Instance()->LoadFile("localization.xml");
    }
    // Localization is one shared instance, so texts left loaded here would carry over into later
    // tests.
    void TearDown() override {
        Localization::Instance()->Clear();
        FlowSceneTest::TearDown();
    }
};

TEST_F(LabyrinthValuationTest, PointsForTheLevelAndTheHeartsLeftAndTheStatesHeartsEarned) {
    struct Case {
        int levelId;
        int heartsLeft;
        int previousPoints;
        const char* text;
    };
    // Level 2 with 4 hearts gives 2 + 4 = 6 points, and 10 + 6 = 16 in total. The second case
    // checks the singular "point" for 1 and the plural for 0.
    const Case cases[] = {
        {2, 4, 10,
         "You get 6 points!\n \n2 points for level 2\n \n4 points for hearts left\n \nYour total score is 16 "
         "points"},
        {1, 0, 0,
         "You get 1 point!\n \n1 point for level 1\n \n0 points for hearts left\n \nYour total score is 1 "
         "point"},
    };
    for (const Case& c : cases) {
        for (int id = 1; id <= c.levelId; ++id) {
            addLevel(id, "driveLabyrinth");
        }
        LevelData* level = story().levels.back().get();
        static_cast<DrivingLabyrinthStateData*>(level->state.get())->newAttempts = 3;
        RuntimeData* runtime = playGame(1, c.heartsLeft).front();
        runtime->level = level;
        runtime->points = c.previousPoints;
        director()->runWithScene(DrivingLabyrinth_ValuationScreen::createScene(level, 0.0f, 0.0f));
        step();
        auto* screen = dynamic_cast<DrivingLabyrinth_ValuationScreen*>(find("DrivingWinScene"));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPopupController()->GetDescriptionLabel()->getString(), c.text);
        EXPECT_EQ(screen->GetEarnedHearts(), 3);
        // The earned hearts are added after the points are worked out: the text counts 4 hearts,
        // while the player goes on with 4 + 3 = 7.
        EXPECT_EQ(runtime->GetAttemptsLeft(), c.heartsLeft + 3);
        // The next case numbers its levels from 1 again, so the list has to start empty.
        story().levels.clear();
    }
}

TEST_F(LabyrinthValuationTest, AStoryEarnsNoHearts) {
    LevelData* level = addLevel(1, "driveLabyrinth");
    static_cast<DrivingLabyrinthStateData*>(level->state.get())->newAttempts = 3;
    // The state offers the same three hearts as above; only the play without players, a story,
    // makes the screen award none.
    play(0);
    director()->runWithScene(DrivingLabyrinth_ValuationScreen::createScene(level, 0.0f, 0.0f));
    step();
    auto* screen = dynamic_cast<DrivingLabyrinth_ValuationScreen*>(find("DrivingWinScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetEarnedHearts(), 0);
}

} // namespace
