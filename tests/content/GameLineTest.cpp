/*
 * Checks how lines of game levels are loaded from XML and how further reaction levels are made
 * from them. Loading replaces the placeholders for stations with real positions, some of them
 * drawn at random, and links the levels to each other. Both the loading and the making of levels
 * draw from the global drand48 generator, so tests that depend on a draw seed it first. The last
 * test covers the copy of a level's state that is used for a run.
 */
#include "content/StateDataProvider.h"
#include "content/StoryDataProvider.h"
#include "games/park/reaction/DrivingReactionStateData.h"

#include "tests/support/GameStateTest.h"

#include <cstdlib>
#include <vector>

namespace {

class GameLineTest : public GameStateTest {
protected:
    // Only the list of game lines is filled, so nothing but the named files is loaded as such. The
    // catalogue owns its lines and levels, so a test has to keep it alive while it holds
    // references into it.
    static std::unique_ptr<StoryDataProvider> Catalogue(std::vector<std::string> gameLines) {
        StoryDataProvider::FileLists files;
        files.gameLines = std::move(gameLines);
        return std::make_unique<StoryDataProvider>(files);
    }

    // Needs a level that has a state. The positions count from A as 0 and keep the order of the
    // targets.
    static std::vector<int> Targets(const LevelData& level) {
        std::vector<int> positions;
        for (const auto& target : level.state->targets) {
            positions.push_back(static_cast<int>(target->position));
        }
        return positions;
    }

    // Seeds the generator so that its next draw modulo 3 is k.
    static void SeedForDraw(long k) {
        // Trying a seed uses up its first draw, so a match is seeded a second time to rewind the
        // generator. k must be 0, 1 or 2; for another value the loop would not end.
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if (lrand48() % 3 == k) {
                srand48(seed);
                return;
            }
        }
    }
};

TEST_F(GameLineTest, RelativeTargetsWalkTheLoopFromTheStart) {
    // Another level of this file has random stations, so a fixed seed keeps the run repeatable.
    srand48(5);
    auto catalogue = Catalogue({"games/placeholders.xml"});
    const StoryData& line = *catalogue->gameLines[0];
    ASSERT_EQ(line.levels.size(), 3u);
    // Start C forward: 101, 102, 103 become A, B, C.
    EXPECT_EQ(line.levels[0]->state->startPosition, RailroadTriggerPositionC);
    EXPECT_EQ(Targets(*line.levels[0]), (std::vector<int>{0, 1, 2}));
    // 100 starts where the previous level ended (C); reversed, the targets become C, B, A.
    EXPECT_EQ(line.levels[1]->state->startPosition, RailroadTriggerPositionC);
    EXPECT_TRUE(line.levels[1]->state->directionReverse);
    EXPECT_EQ(Targets(*line.levels[1]), (std::vector<int>{2, 1, 0}));
}

TEST_F(GameLineTest, RandomStationsAreAmongTheFirstThreeAndNeverTheStart) {
    // A single seed could satisfy the limits by luck, so forty are tried. The draws happen while
    // loading, which is why each seed needs a new catalogue.
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        auto catalogue = Catalogue({"games/placeholders.xml"});
        const LevelData& level = *catalogue->gameLines[0]->levels[2];
        const int start = static_cast<int>(level.state->startPosition);
        const std::vector<int> targets = Targets(level);
        EXPECT_GE(start, 0);
        EXPECT_LE(start, 2);
        EXPECT_GE(targets[0], 0);
        EXPECT_LE(targets[0], 2);
        EXPECT_NE(targets[0], start);
        // The second target of this level is fixed and must be the same for each seed.
        EXPECT_EQ(targets[1], 4);
    }
}

TEST_F(GameLineTest, LevelWithoutAStateIsLeftOutWithAMessage) {
    // Only the loading runs while stderr is captured, so the comparison below sees just its
    // messages.
    testing::internal::CaptureStderr();
    auto catalogue = Catalogue({"games/without_state.xml"});
    const std::string messages = testing::internal::GetCapturedStderr();
    const StoryData& line = *catalogue->gameLines[0];
    ASSERT_EQ(line.levels.size(), 2u);
    EXPECT_EQ(line.levels[0]->id, 1);
    EXPECT_EQ(line.levels[1]->id, 3);
    // The neighbours are linked across the gap, while the ids keep the numbers from the file: 1 is
    // followed by 3.
    EXPECT_EQ(line.levels[0]->nextLevel, line.levels[1].get());
    EXPECT_EQ(line.levels[1]->previousLevel, line.levels[0].get());
    EXPECT_EQ(messages,
              "content: games/without_state.xml: level 2 of a game line has no playable state and is "
              "left out\n");
}

// One draw and what it must make of a level. firstInterval also selects the level to start from: 6
// means the first of the file, any other value the second.
struct ReactionCase {
    long draw;
    int firstInterval;
    int expectedInterval;
    float expectedPrecision;
    std::array<float, 5> expectedLimits;
    float expectedPause;
    const char* changeText;
};

class ReactionLevelTest : public GameLineTest, public testing::WithParamInterface<ReactionCase> {
protected:
    void SetUp() override {
        GameLineTest::SetUp();
        Localization* texts = Localization::Instance();
        texts->Clear();
        texts->LoadFile("localization.xml");
    }
};

TEST_P(ReactionLevelTest, EachDrawChangesOneThing) {
    const ReactionCase& c = GetParam();
    auto catalogue = Catalogue({"games/reaction.xml"});
    LevelData* level = catalogue->gameLines[0]->levels[c.firstInterval == 6 ? 0 : 1].get();
    // Seeded after the catalogue is loaded, so no draw made during loading can use up the chosen
    // one.
    SeedForDraw(c.draw);
    std::unique_ptr<LevelData> next = LevelData::RandomDrivingReactionLevel(level);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, level->id + 1);
    EXPECT_EQ(next->name, "Level " + std::to_string(level->id + 1));
    EXPECT_EQ(next->story, level->story);
    // The new state must point to the new level and not to the one it was made from.
    EXPECT_EQ(next->state->level, next.get());
    // The state has to keep its derived type, not just the fields of the base class.
    EXPECT_NE(dynamic_cast<DrivingReactionStateData*>(next->state.get()), nullptr);
    EXPECT_EQ(next->state->intervall, c.expectedInterval);
    EXPECT_FLOAT_EQ(next->state->precision, c.expectedPrecision);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(next->state->taskTimeLimits[i], c.expectedLimits[i]) << i;
    }
    EXPECT_FLOAT_EQ(next->state->pauseValue, c.expectedPause);
    EXPECT_EQ(next->state->changeText, c.changeText);
}

const std::array<float, 5> kLimits = {21.0f, 6.0f, 6.0f, 6.0f, 3.0f};

// Draw 1 lowers the interval by 5 and goes with a pause of 4 instead of 5, draw 2 takes 0.5 off
// the precision, and draw 0 shortens the time limits. The precision stops at zero: the first level
// has 0.25, and 0.25 - 0.5 becomes 0 and not -0.25.
INSTANTIATE_TEST_SUITE_P(
    Draws, ReactionLevelTest,
    testing::Values(ReactionCase{1, 6, 1, 0.25f, kLimits, 4.0f, "More tasks"},
                    ReactionCase{1, 20, 15, 3.0f, kLimits, 4.0f, "More tasks"},
                    ReactionCase{2, 6, 6, 0.0f, kLimits, 5.0f, "Precision -0.5 seconds"},
                    ReactionCase{2, 20, 20, 2.5f, kLimits, 5.0f, "Precision -0.5 seconds"},
                    ReactionCase{0, 20, 20, 3.0f, {18.0f, 5.5f, 5.5f, 5.5f, 2.8f}, 5.0f, "Less time"}));

TEST_F(GameLineTest, ReactionLineGrowsToFiftyOneChainedLevels) {
    srand48(3);
    auto catalogue = Catalogue({"games/reaction.xml"});
    StoryData* line = catalogue->gameLines[0].get();
    catalogue->GenerateRandomReactionGameLevels(line);
    ASSERT_EQ(line->levels.size(), 51u);
    for (size_t i = 0; i + 1 < line->levels.size(); ++i) {
        EXPECT_EQ(line->levels[i]->nextLevel, line->levels[i + 1].get()) << i;
        // Ids run on without a gap from 1, so each is its index plus one.
        EXPECT_EQ(line->levels[i + 1]->id, static_cast<int>(i) + 2) << i;
    }
    EXPECT_EQ(line->levels.back()->nextLevel, nullptr);
    // The chain is complete forwards only: this level has no link back, so code that walks the
    // line has to follow nextLevel.
    EXPECT_EQ(line->levels[5]->previousLevel, nullptr);
    // A line already 51 long stays as it is.
    catalogue->GenerateRandomReactionGameLevels(line);
    EXPECT_EQ(line->levels.size(), 51u);
}

TEST_F(GameLineTest, CopyKeepsTheTaskAndStartsTheRunAfresh) {
    auto catalogue = Catalogue({"games/reaction.xml"});
    const StateData& original = *catalogue->gameLines[0]->levels[0]->state;
    // Makes sure that the original has an obstacle; otherwise finding none in the copy would not
    // show that it was reset.
    ASSERT_EQ(original.obstacle, RailroadTriggerPositionD);
    std::unique_ptr<StateData> copy = original.DeepCopy();
    EXPECT_EQ(copy->type, StateType::Reaction);
    EXPECT_EQ(copy->typeName, "driveReaction");
    EXPECT_EQ(copy->intervall, 6);
    EXPECT_FLOAT_EQ(copy->precision, 0.25f);
    EXPECT_EQ(copy->locoType, LocoTypeSpeedy);
    EXPECT_FALSE(copy->showReactionButton1);
    EXPECT_TRUE(copy->showReactionButton0);
    ASSERT_EQ(copy->targets.size(), 1u);
    // The targets are shared and not duplicated: both states hold the same object, so a change
    // made through the copy also shows in the original.
    EXPECT_EQ(copy->targets[0].get(), original.targets[0].get());
    // What belongs to a run starts empty: no level, difficulty -1, no obstacle and no chosen loco.
    // Whoever uses the copy has to set the level before following it.
    EXPECT_EQ(copy->level, nullptr);
    EXPECT_EQ(copy->difficulty, -1);
    EXPECT_EQ(copy->obstacle, RailroadTriggerPositionNone);
    EXPECT_EQ(copy->selectedLocoType, LocoTypeNone);
}

} // namespace
