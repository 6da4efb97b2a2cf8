/*
 * Checks the passenger game's rules without running a scene: the hearts granted by level and
 * difficulty, the values read from XML, the lower limits on times, the random harder follow-up
 * level and the order of seats. Most tests fill a state or runtime by hand and call one method on
 * it. Where the outcome is random, the test seeds drand48's generator in a loop until the wanted
 * changes have come up.
 */
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"

#include "content/LevelData.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"
#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

class DrivingPassengerStateDataTest : public GameStateTest {};

// The hearts are 7 minus the level minus the difficulty, never below zero: level 1 on hard gives 7
// - 1 - 2 = 4, and level 9 on easy gives 0 instead of -2. A difficulty of -1 counts as easy, while
// 3 grants none even where the sum would leave 2.
struct HeartCase {
    int level;
    GameDifficulty difficulty;
    int hearts;
};

class PassengerHearts : public DrivingPassengerStateDataTest,
                        public testing::WithParamInterface<HeartCase> {};

// The higher the level, the fewer hearts it grants: on level 7 and above an easy game grants none.
TEST_P(PassengerHearts, FallWithTheLevelNumber) {
    LevelData level;
    level.id = GetParam().level;
    DrivingPassengerStateData state;
    state.level = &level;
    EXPECT_EQ(state.GetLivesAccordingToDifficultLevel(GetParam().difficulty), GetParam().hearts);
}

INSTANTIATE_TEST_SUITE_P(Levels, PassengerHearts,
                         testing::Values(HeartCase{1, 0, 6}, HeartCase{1, -1, 6}, HeartCase{1, 1, 5},
                                         HeartCase{1, 2, 4}, HeartCase{4, 0, 3}, HeartCase{6, 0, 1},
                                         HeartCase{7, 0, 0}, HeartCase{9, 0, 0}, HeartCase{5, 2, 0},
                                         HeartCase{2, 3, 0}));

TEST_F(DrivingPassengerStateDataTest, ReadsItsElements) {
    tinyxml2::XMLDocument document;
    document.Parse(R"(<state type="drivePassenger"><startPassengers>3</startPassengers>
        <intervallPassenger>8</intervallPassenger><timerPassenger>12.5</timerPassenger>
        <useRaffTaff>true</useRaffTaff><hearts>4</hearts><obstacle>1</obstacle></state>)");
    std::unique_ptr<StateData> read = StateDataProvider::Instance()->CreateStateData("drivePassenger");
    ASSERT_NE(dynamic_cast<DrivingPassengerStateData*>(read.get()), nullptr);
    read->ParseXMLElement(document.RootElement());
    const auto& state = static_cast<const DrivingPassengerStateData&>(*read);
    EXPECT_EQ(state.startPassengers, 3);
    EXPECT_EQ(state.intervallPassenger, 8);
    EXPECT_FLOAT_EQ(state.timerPassenger, 12.5f);
    EXPECT_TRUE(state.useRaffTaff);
    EXPECT_EQ(state.hearts, 4);
    EXPECT_EQ(state.waitingLimit, 4);
}

// A state without a spawn interval or a patience must neither spawn every frame nor divide by zero.
TEST_F(DrivingPassengerStateDataTest, MissingTimesPlayWithTheShortestSensibleOnes) {
    DrivingPassengerStateData state;
    for (float value : {-1.0f, 0.0f, 0.5f}) {
        // The interval is a whole number, so 0.5 is cut to 0 here while the patience keeps its
        // fraction. Both still have to come out at the shortest time.
        state.intervallPassenger = static_cast<int>(value);
        state.timerPassenger = value;
        EXPECT_FLOAT_EQ(state.GetSpawnIntervalSeconds(), DrivingPassengerStateData::kShortestSeconds)
            << value;
        EXPECT_FLOAT_EQ(state.GetPatienceSeconds(), DrivingPassengerStateData::kShortestSeconds) << value;
    }
    state.intervallPassenger = 9;
    state.timerPassenger = 20.0f;
    EXPECT_FLOAT_EQ(state.GetSpawnIntervalSeconds(), 9.0f);
    EXPECT_FLOAT_EQ(state.GetPatienceSeconds(), 20.0f);
}

// Each next level turns troublemakers on and makes one of three changes.
TEST_F(DrivingPassengerStateDataTest, TheNextLevelIsHarderInOneOfThreeWays) {
    StoryData line(folder().path() + "no-line.xml");
    LevelData third;
    third.id = 3;
    third.story = &line;
    DrivingPassengerStateData previous;
    previous.level = &third;
    previous.startPassengers = 2;
    previous.intervallPassenger = 5;
    // Chosen low enough that shortening it runs into the lower limit of one second.
    previous.timerPassenger = 2.5f;
    previous.hearts = 4;
    std::set<std::string> changes;
    // One seed makes one change, so 30 seeds are tried for all three to appear; the set at the end
    // counts the different ones.
    for (long seed = 0; seed < 30; ++seed) {
        srand48(seed);
        std::unique_ptr<LevelData> next = previous.GetNextRandomLevel(&third);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->id, 4);
        EXPECT_EQ(next->name, "Level 4");
        EXPECT_EQ(next->newFeature, 24);
        EXPECT_EQ(next->story, &line);
        const auto* state = dynamic_cast<const DrivingPassengerStateData*>(next->state.get());
        ASSERT_NE(state, nullptr);
        // The new state has to point to the new level and not to the one it was derived from,
        // because the hearts are worked out from its level's number.
        EXPECT_EQ(state->level, next.get());
        EXPECT_TRUE(state->useRaffTaff);
        EXPECT_EQ(state->hearts, 4);
        changes.insert(state->changeText);
        // The change text is the only sign of which change was drawn. In this branch the
        // passengers go from 2 to 3 and the interval from 5 to 4, and the obstacle stays unset.
        if (state->changeText == Localization::Instance()->Localize("random_change_more_passenger")) {
            EXPECT_EQ(state->startPassengers, 3);
            EXPECT_EQ(state->intervallPassenger, 4);
            EXPECT_EQ(state->obstacle, RailroadTriggerPositionNone);
        } else if (state->changeText ==
                   Localization::Instance()->Localize("random_change_less_waiting_time")) {
            EXPECT_FLOAT_EQ(state->timerPassenger, 1.0f) << "never below one second";
            EXPECT_EQ(state->startPassengers, 2);
        } else {
            EXPECT_EQ(state->changeText, Localization::Instance()->Localize("random_change_obstacle"));
            EXPECT_GE(state->obstacle, RailroadTriggerPositionA);
            EXPECT_LE(state->obstacle, RailroadTriggerPositionC);
        }
    }
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DrivingPassengerStateDataTest, AShortIntervalDropsToOneSecondWithMorePassengers) {
    DrivingPassengerStateData previous;
    previous.intervallPassenger = 2;
    DrivingPassengerStateData next;
    // The loop runs until a seed draws the change that adds a passenger; one more passenger than
    // before is how it is recognised. The interval then drops from 2 to 1.
    for (long seed = 0;; ++seed) {
        srand48(seed);
        DrivingPassengerStateData::IncreaseDifficulty(next, previous);
        if (next.startPassengers == previous.startPassengers + 1) {
            break;
        }
    }
    EXPECT_EQ(next.intervallPassenger, 1);
}

TEST_F(DrivingPassengerStateDataTest, SeatsFillFromTheLowestAndStayInSeatOrder) {
    DrivingPassengerRuntimeData runtime(nullptr);
    for (int i = 0; i < DrivingPassengerRuntimeData::kSeats; ++i) {
        EXPECT_EQ(runtime.GetFreeSeat(), i);
        EXPECT_TRUE(runtime.PushBackPassenger(std::make_unique<PassengerData>()));
    }
    EXPECT_EQ(runtime.GetFreeSeat(), -1);
    EXPECT_FALSE(runtime.PushBackPassenger(std::make_unique<PassengerData>())) << "six seats";
    runtime.passengers.erase(runtime.passengers.begin() + 1);
    // The first erase has already moved the later passengers forward, so index 3 is now seat 4.
    // Seats 0, 2, 3 and 5 stay taken, and 1 is the lowest free one.
    runtime.passengers.erase(runtime.passengers.begin() + 3);
    EXPECT_EQ(runtime.GetFreeSeat(), 1);
    auto late = std::make_unique<PassengerData>();
    // The destination marks the latecomer, so the test can tell that it was put in at index 1 and
    // not appended at the end.
    late->destination = RailroadTriggerPositionD;
    runtime.PushBackPassenger(std::move(late));
    ASSERT_EQ(runtime.passengers.size(), 5u);
    EXPECT_EQ(runtime.passengers[1]->seat, 1);
    EXPECT_EQ(runtime.passengers[1]->destination, RailroadTriggerPositionD);
    EXPECT_TRUE(std::is_sorted(runtime.passengers.begin(), runtime.passengers.end(),
                               DrivingPassengerRuntimeData::SortAccordingToSeat));
}

TEST_F(DrivingPassengerStateDataTest, HeartsComeWithEachLevelNotWithTheDifficulty) {
    LevelData level;
    level.id = 2;
    level.state = std::make_unique<DrivingPassengerStateData>();
    level.state->level = &level;
    DrivingPassengerRuntimeData runtime(&level);
    // Setting the difficulty alone grants no hearts; they come from the call that is also given
    // the level.
    runtime.InitDifficultyValues(0);
    EXPECT_EQ(runtime.GetAttemptsLeft(), 0);
    runtime.InitDifficultyValuesAccordingToStateData(&level, 1);
    EXPECT_EQ(runtime.GetAttemptsLeft(), 4);
    // Level 2 on medium grants 7 - 2 - 1 = 4 hearts. A second call adds another 4 to those left
    // instead of setting them anew, so call it once for each level started.
    runtime.InitDifficultyValuesAccordingToStateData(&level, 1);
    EXPECT_EQ(runtime.GetAttemptsLeft(), 8);
}

} // namespace
