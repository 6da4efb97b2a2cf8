/*
 * Follows a driving Cluedo state from its XML through the puzzle made from it to the next random
 * level, and checks the hearts each difficulty gives. Parse builds most of the states from a short
 * XML text. The puzzle exists only after GenerateInTaskScene has run, so the tests look for a null
 * puzzle before that call and again in the following level.
 */
#include "games/detective/deduction/DrivingCluedoStateData.h"
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"

#include "content/LevelData.h"
#include "tests/support/RegisteredGames.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

// The document dies when this returns, so the state has to hold its own copies of the strings that
// the tests read later. The check is an EXPECT because an ASSERT can't be used in a function that
// returns a value.
std::unique_ptr<DrivingCluedoStateData> Parse(const char* xml) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(xml), tinyxml2::XML_SUCCESS);
    auto state = std::make_unique<DrivingCluedoStateData>();
    state->ParseXMLElement(document.RootElement());
    return state;
}

// Station and Lena both carry kind="location", but Lena has another attribute in front of it.
const char* const kState = R"(<state type="driveCluedo">
  <solutionTrigger>1</solutionTrigger>
  <solutionName>Mia</solutionName>
  <difficulty>2</difficulty>
  <hearts>7</hearts>
  <precision>4</precision>
  <nameList>
    <name>Paul</name>
    <name kind="location">Station</name>
    <name>Mia</name>
    <name note="x" kind="location">Lena</name>
    <name>Ben</name>
  </nameList>
</state>)";

} // namespace

TEST(DrivingCluedoStateData, ReadsItsElementsBesideTheSharedOnes) {
    const auto state = Parse(kState);
    EXPECT_EQ(state->type, StateType::Cluedo);
    EXPECT_EQ(state->solutionTrigger, RailroadTriggerPositionB);
    EXPECT_EQ(state->solutionName, "Mia");
    EXPECT_EQ(state->difficulty, 2);
    EXPECT_EQ(state->hearts, 7);
    EXPECT_FLOAT_EQ(state->precision, 4.0f);
    ASSERT_EQ(state->nameList.size(), 5u);
    const bool places[] = {false, true, false, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        // Only a first attribute of "location" makes a place.
        EXPECT_EQ(state->nameList[i]->isLocation, places[i]) << state->nameList[i]->name;
    }
    EXPECT_EQ(state->nameList[3]->name, "Lena");
}

TEST(DrivingCluedoStateData, DefaultsLeaveTheSolutionToChance) {
    const auto state = Parse(R"(<state type="driveCluedo"/>)");
    EXPECT_EQ(state->solutionTrigger, RailroadTriggerPositionNone);
    EXPECT_TRUE(state->solutionName.empty());
    EXPECT_TRUE(state->nameList.empty());
    EXPECT_EQ(state->hearts, -1);
    // -1 stands for "not set" here, and it is the value that makes puzzle generation fall back to
    // the game's difficulty.
    EXPECT_EQ(state->difficulty, -1);
}

TEST(DrivingCluedoStateData, TaskScreenGeneratesWithTheStatesOwnDifficultyElseTheGames) {
    struct Case {
        int own;
        GameDifficulty game;
        int slots;
    };
    // An own difficulty of 0 counts as set: Case{0, 2, 2} gives two statements although the game
    // is at 2. With -1 on both sides the puzzle comes out as large as for difficulty 0.
    for (const Case& c : {Case{2, 0, 4}, Case{-1, 1, 3}, Case{0, 2, 2}, Case{-1, -1, 2}}) {
        auto state = Parse(kState);
        state->difficulty = c.own;
        EXPECT_EQ(state->GetCluedoLevelData(), nullptr);
        state->GenerateInTaskScene(c.game, 0);
        const CluedoLevelData* puzzle = state->GetCluedoLevelData();
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(static_cast<int>(puzzle->GetContainer(RailroadTriggerPositionA)->statements.size()),
                  c.slots);
        EXPECT_EQ(puzzle->solutionName->name, "Mia");
        EXPECT_EQ(puzzle->solutionPosition, RailroadTriggerPositionB);
    }
}

TEST(DrivingCluedoStateData, NextLevelKeepsNamesDifficultyAndSolutionButNoPuzzle) {
    LevelData level;
    level.id = 4;
    level.state = Parse(kState);
    level.state->level = &level;
    // Generated on purpose before the next level is made, so that the null puzzle at the end shows
    // it was left behind.
    static_cast<DrivingCluedoStateData&>(*level.state).GenerateInTaskScene(0, 0);
    const std::unique_ptr<LevelData> next = LevelData::RandomLevel(&level);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 5);
    EXPECT_EQ(next->name, "Level 5");
    auto* state = dynamic_cast<DrivingCluedoStateData*>(next->state.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->level, next.get());
    EXPECT_EQ(state->nameList.size(), 5u);
    EXPECT_EQ(state->difficulty, 2);
    EXPECT_EQ(state->solutionName, "Mia");
    EXPECT_EQ(state->hearts, 7);
    EXPECT_EQ(state->GetCluedoLevelData(), nullptr);
}

TEST(DrivingCluedoRuntimeData, HeartsFollowTheDifficulty) {
    // Hearts grow by three per step, 9, 12, 15, and a difficulty outside 0 to 2 leaves a single
    // heart.
    for (const auto& [difficulty, hearts] : {std::pair{0, 9}, {1, 12}, {2, 15}, {-1, 1}, {5, 1}}) {
        EXPECT_EQ(DrivingCluedoStateData::GetLivesAccordingToDifficultLevel(difficulty), hearts);
        DrivingCluedoRuntimeData runtime(nullptr);
        runtime.InitDifficultyValues(difficulty);
        EXPECT_EQ(runtime.GetAttemptsLeft(), hearts) << difficulty;
    }
}
