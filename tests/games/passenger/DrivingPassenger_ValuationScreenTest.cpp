#include "tests/games/GameValuationTest.h"

#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassenger_ValuationScreen.h"

namespace {

struct PassengerCase {
    int level;
    GameDifficulty difficulty;
    int stars;
    int hearts;
    int points;
    int heartsAfter;
    const char* text;
};

class PassengerValuation : public GameValuationTest, public testing::WithParamInterface<PassengerCase> {};

// The level, the stars and the hearts left make the points; new hearts follow, fewer each level.
TEST_P(PassengerValuation, CountsLevelStarsAndHeartsAndGrantsHeartsByLevel) {
    const PassengerCase& c = GetParam();
    auto* runtime =
        dynamic_cast<DrivingPassengerRuntimeData*>(PlayOnLevel("drivePassenger", c.level, c.difficulty));
    ASSERT_NE(runtime, nullptr);
    runtime->stars = c.stars;
    runtime->SetAttemptsLeft(c.hearts);
    director()->runWithScene(DrivingPassenger_ValuationScreen::createScene(runtime->level, 0.0f, 0.0f));
    step();
    EXPECT_EQ(runtime->points, c.points);
    EXPECT_EQ(runtime->GetAttemptsLeft(), c.heartsAfter);
    EXPECT_EQ(ShownText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, PassengerValuation,
    testing::Values(PassengerCase{1, 0, 4, 2, 7, 8, "Level 1 (1): 4 stars, 2 hearts\nNew hearts!"},
                    PassengerCase{3, 2, 0, 1, 4, 3, "Level 3 (3): 0 stars, 1 hearts\nNew hearts!"},
                    // No hearts for level 7 of an easy game, nor for level 5 of a hard one.
                    PassengerCase{7, 0, 9, 3, 19, 3, "Level 7 (7): 9 stars, 3 hearts"},
                    PassengerCase{5, 2, 2, -1, 7, -1, "Level 5 (5): 2 stars, 0 hearts"}));

} // namespace
