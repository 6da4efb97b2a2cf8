/*
 * Checks how the memory game's state turns players, difficulty and length into a number of pairs
 * and turns, and how it reads its presets from XML. The turn calculation takes the player count
 * from the global game setup, so the fixture first builds a one-level story and registers it with
 * GOD. The tests then call the calculations directly, prepare a state for the task screen, or look
 * at the runtime data made for each player.
 */
#include "games/park/memory/DrivingMemoryStateData.h"
#include "games/park/memory/DrivingMemoryRuntimeData.h"

#include "content/LevelData.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"
#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <memory>

namespace {

class DrivingMemoryStateDataTest : public GameStateTest {
protected:
    void TearDown() override {
        // GOD holds raw pointers to the story, so it has to let go of them before m_line is
        // destroyed.
        GOD::Instance()->Reset();
        m_line.reset();
        GameStateTest::TearDown();
    }

    // A memory game line of one level set up for that many players, with a length chosen (or -1).
    void PlayWith(int players, GameLength length = -1) {
        // The named file is not written here; the level is put together in code instead.
        m_line = std::make_unique<StoryData>(folder().path() + "no-line.xml");
        auto level = std::make_unique<LevelData>();
        level->id = 1;
        level->state = StateDataProvider::Instance()->CreateStateData("driveMemory");
        // The state's pointer back to its level is set before the level is moved into the story.
        // Moving the unique_ptr leaves the level at the same address, so the pointer stays good.
        level->state->level = level.get();
        level->story = m_line.get();
        m_line->AppendLevel(std::move(level));
        GOD* god = GOD::Instance();
        god->InitStoryData(m_line.get());
        god->GetGameSetup()->game = m_line.get();
        god->GetGameSetup()->mode = players > 1 ? 2 : 1;
        // The players join the setup before InitRuntimeData, which prepares a record for each of
        // them. With zero players the list stays empty and the mode is 1, which the first row of
        // the turn table uses.
        for (int i = 0; i < players; ++i) {
            god->GetGameSetup()->players.push_back(SignInNewPlayer("player" + std::to_string(i)));
        }
        god->InitRuntimeData();
        god->GetGameSetup()->length = length;
    }

private:
    std::unique_ptr<StoryData> m_line;
};

struct TurnCase {
    int players;
    GameDifficulty difficulty;
    GameLength length;
    int turns;
};

class MemoryTurns : public DrivingMemoryStateDataTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(MemoryTurns, DependOnPlayersDifficultyAndLength) {
    const TurnCase& c = GetParam();
    PlayWith(c.players);
    EXPECT_EQ(DrivingMemoryStateData::GetLivesAccordingToDifficultyAndLength(c.difficulty, c.length), c.turns)
        << c.players << " players, difficulty " << c.difficulty << ", length " << c.length;
}

std::vector<TurnCase> TurnTable() {
    // Rows easy, medium, hard; columns short, medium, long.
    const int table[5][3][3] = {
        {{28, 40, 52}, {21, 30, 39}, {14, 20, 26}}, // no players: as one
        {{28, 40, 52}, {21, 30, 39}, {14, 20, 26}}, {{14, 20, 26}, {10, 15, 19}, {7, 10, 13}},
        {{10, 17, 27}, {7, 13, 22}, {5, 10, 17}},   {{7, 13, 20}, {5, 10, 16}, {4, 8, 13}},
    };
    std::vector<TurnCase> cases;
    for (int players = 0; players <= 4; ++players) {
        for (int d = 0; d < 3; ++d) {
            for (int l = 0; l < 3; ++l) {
                cases.push_back({players, d, l, table[players][d][l]});
            }
        }
    }
    // Unknown values: one or two players count an unknown length as one pair, an unknown
    // difficulty as none; three or more players get nothing for either.
    for (const TurnCase& unknown :
         {TurnCase{1, 0, -1, 4}, TurnCase{1, 1, 5, 3}, TurnCase{1, 2, -1, 2}, TurnCase{2, 0, -1, 2},
          TurnCase{2, 1, 3, 1}, TurnCase{2, 2, -1, 1}, TurnCase{1, -1, 0, 0}, TurnCase{2, 3, 1, 0},
          TurnCase{3, -1, 0, 0}, TurnCase{3, 0, -1, 0}, TurnCase{4, 1, 3, 0}, TurnCase{6, 2, 2, 13}}) {
        cases.push_back(unknown);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryTurns, testing::ValuesIn(TurnTable()));

TEST_F(DrivingMemoryStateDataTest, PairsFollowTheLength) {
    const std::pair<GameLength, int> cases[] = {{0, 7}, {1, 10}, {2, 13}, {-1, 1}, {3, 1}};
    for (const auto& [length, pairs] : cases) {
        EXPECT_EQ(DrivingMemoryStateData::GetNumberOfPairsAccordingToGameLength(length), pairs) << length;
    }
}

struct TaskCase {
    const char* name;
    GameDifficulty stateDifficulty;
    GameLength stateLength;
    GameLength gameLength;
    int pairs;
    int turns;
    const char* background;
};

class MemoryTask : public DrivingMemoryStateDataTest, public testing::WithParamInterface<TaskCase> {};

// The task screen generates with the state's presets only when it has both; the layout shows the
// card spots of the state's length, else of the game's.
TEST_P(MemoryTask, GeneratesWithPresetsOnlyWhenBothAreSet) {
    const TaskCase& c = GetParam();
    PlayWith(1, c.gameLength);
    DrivingMemoryStateData state;
    state.difficulty = c.stateDifficulty;
    state.length = c.stateLength;
    // The game's difficulty is always hard here, so a preset shows in the turns. With both
    // presets, easy and medium length give 10 pairs and 10 * 4 = 40 turns; without them, hard and
    // long give 13 pairs and 13 * 2 = 26. The number in the image name is the count of cards, two
    // for each pair.
    state.GenerateForTaskScene(2, c.gameLength);
    EXPECT_EQ(state.GetNumberOfPairsAccordingToDifficultyAndGameLength(), c.pairs);
    EXPECT_EQ(state.GetLivesAccordingToDifficultyAndGameLength(), c.turns);
    EXPECT_EQ(state.GetTaskBackgroundImageName(), c.background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryTask,
    testing::Values(TaskCase{"both presets", 0, 1, 2, 10, 40, "railroad_layout_2_with_cards_20.png"},
                    TaskCase{"no presets", -1, -1, 2, 13, 26, "railroad_layout_2_with_cards_26.png"},
                    // Only the length preset: the game's choice generates, the state's length draws.
                    TaskCase{"length only", -1, 0, 1, 10, 20, "railroad_layout_2_with_cards_14.png"},
                    TaskCase{"difficulty only", 0, -1, 0, 7, 14, "railroad_layout_2_with_cards_14.png"},
                    // A story without presets: one pair, and no layout with cards to show.
                    TaskCase{"nothing chosen", -1, -1, -1, 1, 2, ""}),
    [](const testing::TestParamInfo<TaskCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

TEST_F(DrivingMemoryStateDataTest, ReadsItsLengthBesideTheSharedElements) {
    tinyxml2::XMLDocument document;
    document.Parse(R"(<state type="driveMemory"><difficulty>1</difficulty><length>2</length>
                      <precision>4</precision></state>)");
    std::unique_ptr<StateData> state = StateDataProvider::Instance()->CreateStateData("driveMemory");
    // The type is asserted first because the static_cast below does no check of its own.
    ASSERT_NE(dynamic_cast<DrivingMemoryStateData*>(state.get()), nullptr);
    state->ParseXMLElement(document.RootElement());
    const auto& memory = static_cast<const DrivingMemoryStateData&>(*state);
    EXPECT_EQ(memory.difficulty, 1);
    EXPECT_EQ(memory.length, 2);
    EXPECT_FLOAT_EQ(memory.precision, 4.0f);
    EXPECT_EQ(memory.GetNextRandomLevel(nullptr), nullptr);
}

TEST_F(DrivingMemoryStateDataTest, EveryPlayerOfTwoStartsWithTheTurnsOfTheChosenGame) {
    PlayWith(2);
    GOD* god = GOD::Instance();
    god->InitDifficulty(1);
    god->InitLength(0);
    for (int i = 0; i < 2; ++i) {
        const RuntimeData* runtime = god->GetRuntimeData(god->GetPlayerAtPosition(i));
        ASSERT_NE(dynamic_cast<const DrivingMemoryRuntimeData*>(runtime), nullptr);
        // Two players on medium and short: 7 pairs times 1.5 is 10.5, rounded down to 10 turns,
        // and each player gets the full number instead of a share.
        EXPECT_EQ(runtime->GetAttemptsLeft(), 10);
    }
}

} // namespace
