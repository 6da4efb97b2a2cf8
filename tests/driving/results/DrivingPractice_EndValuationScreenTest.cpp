/*
 * Runs the end screen of a game and checks where the first touch leads. A single player's touch
 * asks the highscore recorder, and its answer decides whether the router returns to the root; with
 * two players the recorder is left out and the touch returns directly. Counters in the two router
 * callbacks tell the paths apart.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/results/DrivingPractice_EndValuationScreen.h"
#include "engine/render/Label.h"

namespace {

struct EndCase {
    const char* name;
    int players;
    bool newHighscore;
    int highscoresRecorded;
    int poppedToRoot;
};

class EndScreen : public FlowSceneTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndScreen, TheFirstTouchRecordsASinglePlayersHighscoreOrReturnsToTheMenu) {
    const EndCase& c = GetParam();
    std::vector<RuntimeData*> runtimes = playGame(c.players, 1);
    LevelData* level = addLevel(1);
    for (size_t i = 0; i < runtimes.size(); ++i) {
        // Player 0 gets 50 points and player 1 gets 30, so row score0 shows player 1: rows go by
        // score, not player order.
        runtimes[i]->points = 50 - static_cast<int>(i) * 20;
    }
    int recorded = 0;
    int popped = 0;
    SceneRouter* router = SceneRouter::Instance();
    router->SetHighscoreRecorder([&](LevelData* played) {
        EXPECT_EQ(played, level);
        ++recorded;
        // True means a new highscore, after which no return to the root is expected.
        return c.newHighscore;
    });
    router->SetRootReturn([&popped] { ++popped; });
    director()->runWithScene(DrivingPractice_EndValuationScreen::createScene(level));
    step();
    // Rows from the lowest score up: the best on top.
    if (c.players > 1) {
        auto* lower = static_cast<engine::Label*>(find("score0"));
        auto* upper = static_cast<engine::Label*>(find("score1"));
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        EXPECT_EQ(lower->getString(), "30 " + L("points"));
        EXPECT_EQ(upper->getString(), "50 " + L("points"));
        EXPECT_GT(upper->getPositionY(), lower->getPositionY());
    }
    ASSERT_TRUE(tap("score0"));
    // The second touch must change nothing, so neither counter may go past one.
    ASSERT_TRUE(tap("score0"));
    step();
    EXPECT_EQ(recorded, c.highscoresRecorded);
    EXPECT_EQ(popped, c.poppedToRoot);
}

INSTANTIATE_TEST_SUITE_P(Games, EndScreen,
                         testing::Values(EndCase{"singleNewHighscore", 1, true, 1, 0},
                                         EndCase{"singleNoHighscore", 1, false, 1, 1},
                                         EndCase{"multiplayer", 2, true, 0, 1}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
