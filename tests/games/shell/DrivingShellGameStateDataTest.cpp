/*
 * Checks how a shell game's state gets its packages, time, first moves and chances. The difficulty
 * sets the first values, and LevelData::RandomLevel derives each follow-up level from the one
 * before it. One test walks such a chain of levels, another puts a player into a game through GOD
 * to show that the level he is on decides whether the difficulty applies. Level and state point at
 * each other, the level owning the state, so levels live on the heap and are handed on by moving
 * their unique_ptr.
 */
#include "games/detective/shell/DrivingShellGameStateData.h"
#include "games/detective/shell/DrivingShellGameRuntimeData.h"

#include "tests/support/GameStateTest.h"

#include "content/LevelData.h"
#include "content/StoryData.h"

#include <memory>

namespace {

class DrivingShellGameStateDataTest : public GameStateTest {
protected:
    // The first level of a single game whose player plays it.
    std::unique_ptr<LevelData> FirstLevel() {
        auto level = std::make_unique<LevelData>();
        level->id = 1;
        level->state = std::make_unique<DrivingShellGameStateData>();
        level->state->type = StateType::ShellGame;
        // A raw pointer back to the owner. Moving the unique_ptr keeps the level's address, so the
        // pointer stays valid when the level is passed on.
        level->state->level = level.get();
        return level;
    }

    // The cast is unchecked, so it holds only for levels whose state was created as
    // DrivingShellGameStateData; the levels from RandomLevel are read through it too.
    static DrivingShellGameStateData& Shell(const LevelData& level) {
        return static_cast<DrivingShellGameStateData&>(*level.state);
    }
};

TEST_F(DrivingShellGameStateDataTest, DifficultySetsPackagesTimeAndFirstMoves) {
    struct Case {
        GameDifficulty difficulty;
        int packages;
        float drivingTime;
        int firstMoves;
    };
    // The last two cases lie outside the known difficulties 0 to 2 and fall back to 1 package, 60
    // seconds and 80 first moves, while the lives stay at 3 for every value.
    for (const Case& c : {Case{0, 15, 180, 80}, Case{1, 20, 210, 100}, Case{2, 25, 240, 100},
                          Case{-1, 1, 60, 80}, Case{7, 1, 60, 80}}) {
        DrivingShellGameStateData state;
        // A marker value: it must still be 4 afterwards, which shows that the difficulty leaves
        // this chance alone.
        state.syndicateChance1 = 4;
        state.InitStateDataAccordingToDifficulty(c.difficulty);
        EXPECT_EQ(state.packages, c.packages) << c.difficulty;
        EXPECT_FLOAT_EQ(state.drivingTime, c.drivingTime) << c.difficulty;
        EXPECT_EQ(state.firstMoves, c.firstMoves) << c.difficulty;
        EXPECT_EQ(state.syndicateChance1, 4) << "the chances are the levels' own";
        EXPECT_EQ(DrivingShellGameStateData::GetLivesAccordingToDifficultLevel(c.difficulty), 3);
        DrivingShellGameRuntimeData runtime(nullptr);
        runtime.InitDifficultyValues(c.difficulty);
        EXPECT_EQ(runtime.GetAttemptsLeft(), 3);
    }
}

TEST_F(DrivingShellGameStateDataTest, FollowUpLevelsGrowTheChancesShortenTheTimeAndStartFromFirstMoves80) {
    // Declared before the levels, which keep a plain pointer to it, so that it is destroyed after
    // them.
    StoryData story("");
    std::unique_ptr<LevelData> first = FirstLevel();
    first->story = &story;
    Shell(*first).InitStateDataAccordingToDifficulty(2);
    ASSERT_EQ(Shell(*first).firstMoves, 100);
    std::unique_ptr<LevelData> level = std::move(first);
    // Each level adds 3, 2 and 1 to the three chances and takes 15 seconds off the time. Level 17
    // is 16 steps on from the first: chances 48, 32 and 16, and 240 - 16 × 15 = 0 seconds. The
    // packages stay at 25, but first moves fall from 100 to 80 at level 2 and stay there.
    for (int n = 2; n <= 17; ++n) {
        std::unique_ptr<LevelData> next = LevelData::RandomLevel(level.get());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->id, n);
        EXPECT_EQ(next->name, "Level " + std::to_string(n));
        EXPECT_EQ(next->story, &story);
        EXPECT_EQ(next->state->level, next.get());
        const DrivingShellGameStateData& state = Shell(*next);
        EXPECT_EQ(state.packages, 25);
        EXPECT_EQ(state.firstMoves, 80);
        EXPECT_EQ(state.syndicateChance1, 3 * (n - 1));
        EXPECT_EQ(state.syndicateChance2, 2 * (n - 1));
        EXPECT_EQ(state.syndicateChance3, n - 1);
        EXPECT_FLOAT_EQ(state.drivingTime, 240.0f - 15.0f * static_cast<float>(n - 1));
        // The old level is released only here, after RandomLevel has read it to build the next
        // one.
        level = std::move(next);
    }
    // Hard runs out of time from level 17 on: no limit any more.
    EXPECT_LE(level->state->drivingTime, 0.0f);
}

TEST_F(DrivingShellGameStateDataTest, OutsideAStoryOnlyThePlayersFirstLevelTakesTheDifficultysValues) {
    StoryData story("");
    GOD* god = GOD::Instance();
    god->InitStoryData(&story);
    god->GetGameSetup()->mode = 1;
    god->GetGameSetup()->game = &story;
    god->GetGameSetup()->players.push_back(SignInNewPlayer("Mia"));
    std::unique_ptr<LevelData> first = FirstLevel();
    story.AppendLevel(std::move(first));
    // Runtime data is set up only after the story, the player and the first level are in place,
    // because the player's entry is read right below.
    god->InitRuntimeData();
    RuntimeData* runtime = god->GetCurrentPlayersRuntimeData();
    ASSERT_NE(runtime, nullptr);
    LevelData later;
    later.id = 3;
    // The player is now on level 3, so the difficulty must not apply: the state keeps 15 packages
    // and 60 seconds. With the id changed to 1, the same call gives 20 and 210.
    runtime->level = &later;
    DrivingShellGameStateData state;
    state.InitStateDataAccordingToDifficulty(1);
    EXPECT_EQ(state.packages, 15);
    EXPECT_FLOAT_EQ(state.drivingTime, 60.0f);
    later.id = 1;
    state.InitStateDataAccordingToDifficulty(1);
    EXPECT_EQ(state.packages, 20);
    EXPECT_FLOAT_EQ(state.drivingTime, 210.0f);
}

// The %s is replaced by the package count of the difficulty, 20 for difficulty 1; a text without a
// placeholder comes back unchanged.
TEST(DrivingShellGameStateData, RulesTextNamesThePackagesOfTheDifficulty) {
    EXPECT_EQ(DrivingShellGameStateData::FillPackages("One of %s packages", 1), "One of 20 packages");
    EXPECT_EQ(DrivingShellGameStateData::FillPackages("No number", 1), "No number");
}

} // namespace
