/*
 * Shows the closing screen for a runtime that already has 23 points and checks that the screen
 * leaves them unchanged while displaying its text.
 */
#include "tests/games/GameValuationTest.h"

#include "games/park/memory/DrivingMemory_ValuationScreen.h"

namespace {

TEST_F(GameValuationTest, TheMemoryGameAddsNothingAtTheEnd) {
    RuntimeData* runtime = PlayOnLevel("driveMemory", 1, 1);
    runtime->points = 23;
    director()->runWithScene(DrivingMemory_ValuationScreen::createScene(runtime->level, 0.0f, 0.0f));
    step();
    EXPECT_EQ(runtime->points, 23) << "the pairs were scored while they were found";
    EXPECT_EQ(ShownText(), "All pairs!\n");
}

} // namespace
