/*
 * Draws a follow-up round from a given one and checks what the draw changes, what it carries over
 * and what it leaves alone. A test builds a level that owns its state, calls GetNextRandomLevel on
 * that state with the level itself, and compares the returned level with the expected values. The
 * first test repeats this over many seeds, so it can demand the full set of outcomes and rule out
 * others.
 */
#include "tests/driving/DrivingFixture.h"

#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/practice/DrivingPracticeStateData.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// What a drawn round changed, in numbers: stops, driving time, precision and the text that says so.
using Round = std::tuple<size_t, float, float, std::string>;

// The starting numbers of a round and the complete set of rounds that may follow: a draw outside
// the set fails, and so does a member that no seed produces.
struct RoundCase {
    const char* name;
    size_t stops;
    float drivingTime;
    float precision;
    std::set<Round> possible;
};

class PracticeRoundTest : public DrivingFixture {
protected:
    // Builds a level whose stops follow one another forward from position A, named stop0, stop1
    // and so on. The names matter because the next round takes its start name from the last stop.
    static std::unique_ptr<LevelData> Level(int id, size_t stops, float drivingTime, float precision) {
        auto level = std::make_unique<LevelData>();
        level->id = id;
        auto state = std::make_unique<DrivingPracticeStateData>();
        state->startPosition = RailroadTriggerPositionA;
        RailroadTriggerPosition at = RailroadTriggerPositionA;
        for (size_t i = 0; i < stops; ++i) {
            at = StateData::GetNextPosition(at, false);
            auto target = std::make_shared<RailroadTrigger>();
            target->position = at;
            target->name = "stop" + std::to_string(i);
            state->targets.push_back(target);
        }
        state->drivingTime = drivingTime;
        state->precision = precision;
        // The state points back at its level without owning it. The LevelData object keeps its
        // address when the unique_ptr is returned, so the pointer remains valid.
        state->level = level.get();
        level->state = std::move(state);
        return level;
    }
};

TEST_F(PracticeRoundTest, EachRoundIsOneStepHarderInOneOfThreeWays) {
    const std::string more = L("stopping_station") + " +1";
    const std::string finer = L("precision") + " -0.2 " + L("seconds");
    const std::string quicker = L("driving_time") + " -2 " + L("seconds");
    // An extra stop brings 5 s with it: 30 s with one stop becomes 35 s with two. The other two
    // steps first drop the extra stops, so two stops at 35 s go back to one at 30 s, then take 0.2
    // s of precision or 2 s of driving time. Precision does not go under 0.3 s nor driving time
    // under 1 s, so 2 s becomes 1 s, not 0; the text still names the full step.
    const RoundCase cases[] = {
        {"one stop",
         1,
         30.0f,
         1.0f,
         {{2, 35.0f, 1.0f, more}, {1, 30.0f, 0.8f, finer}, {1, 28.0f, 1.0f, quicker}}},
        {"two stops",
         2,
         35.0f,
         1.0f,
         {{3, 40.0f, 1.0f, more}, {1, 30.0f, 0.8f, finer}, {1, 28.0f, 1.0f, quicker}}},
        // Three stops are the most: the extra ones and their time go, and a finer or quicker step follows.
        {"three stops", 3, 40.0f, 1.0f, {{1, 30.0f, 0.8f, finer}, {1, 28.0f, 1.0f, quicker}}},
        {"at the floors",
         1,
         2.0f,
         0.4f,
         {{2, 7.0f, 0.4f, more}, {1, 2.0f, 0.3f, finer}, {1, 1.0f, 0.4f, quicker}}},
        {"below the floors",
         1,
         1.0f,
         0.3f,
         {{2, 6.0f, 0.3f, more}, {1, 1.0f, 0.3f, finer}, {1, 1.0f, 0.3f, quicker}}},
    };
    for (const RoundCase& c : cases) {
        std::set<Round> seen;
        for (long seed = 1; seed <= 200; ++seed) {
            // A fixed seed per pass makes the draw repeatable, and the previous level is rebuilt
            // so that no pass starts from used data.
            srand48(seed);
            const std::unique_ptr<LevelData> previous = Level(4, c.stops, c.drivingTime, c.precision);
            const std::unique_ptr<LevelData> next = previous->state->GetNextRandomLevel(previous.get());
            ASSERT_NE(next, nullptr);
            const StateData& state = *next->state;
            const Round round{state.targets.size(), state.drivingTime, state.precision, state.changeText};
            EXPECT_EQ(c.possible.count(round), 1u)
                << c.name << ": " << std::get<0>(round) << " stops, " << std::get<1>(round) << " s, "
                << std::get<2>(round) << " s precision, \"" << std::get<3>(round) << "\"";
            seen.insert(round);

            // The new round starts where the last one stopped and chains its stops in its direction.
            const StateData& last = *previous->state;
            EXPECT_EQ(state.startPosition, last.targets.back()->position) << c.name;
            EXPECT_EQ(state.startName, last.targets.back()->name) << c.name;
            RailroadTriggerPosition from = state.startPosition;
            for (const auto& target : state.targets) {
                EXPECT_EQ(target->position, StateData::GetNextPosition(from, state.directionReverse))
                    << c.name;
                EXPECT_EQ(target->name, "") << c.name;
                from = target->position;
            }
            // The last round's records are left as they were.
            EXPECT_EQ(last.targets.size(), c.stops) << c.name;
            EXPECT_EQ(last.drivingTime, c.drivingTime) << c.name;
        }
        EXPECT_EQ(seen, c.possible) << c.name << ": not every step was drawn";
    }
}

TEST_F(PracticeRoundTest, DrawnLevelsCountOnAndAnnounceTheNewFeaturesAtSixAndSeven) {
    auto story = std::make_unique<StoryData>("");
    const struct {
        int previousId;
        int newFeature;
    } cases[] = {{1, -1}, {5, 13}, {6, 14}, {7, -1}};
    // The feature depends on the new id, not the previous one: from 5 comes level 6 with feature
    // 13, from 6 comes level 7 with 14. Levels 2 and 8 carry -1.
    for (const auto& c : cases) {
        std::unique_ptr<LevelData> previous = Level(c.previousId, 1, 30.0f, 1.0f);
        previous->story = story.get();
        const std::unique_ptr<LevelData> next = previous->state->GetNextRandomLevel(previous.get());
        EXPECT_EQ(next->id, c.previousId + 1);
        EXPECT_EQ(next->name, "Level " + std::to_string(c.previousId + 1));
        EXPECT_EQ(next->newFeature, c.newFeature) << c.previousId;
        EXPECT_EQ(next->story, story.get());
        // The new state must point at the new level; a copied pointer would still lead to the
        // previous one.
        EXPECT_EQ(next->state->level, next.get());
    }
}

TEST_F(PracticeRoundTest, BalancingRoundsReadTheirTaskPicturesAndCarryThemOn) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<state type=\"driveBalanceState\"><startPosition position=\"0\"/>"
                             "<targetPosition position=\"1\"/><drivingTime>40</drivingTime>"
                             "<explanation><task>ball.jpg</task><picture>paper.jpg</picture></explanation>"
                             "</state>"),
              tinyxml2::XML_SUCCESS);
    LevelData level;
    level.id = 1;
    auto state = std::make_unique<DrivingBalanceStateData>();
    state->ParseXMLElement(document.RootElement());
    state->level = &level;
    EXPECT_EQ(state->taskPictures, (std::vector<std::string>{"ball.jpg", "paper.jpg"}));
    EXPECT_EQ(state->drivingTime, 40.0f);
    ASSERT_EQ(state->targets.size(), 1u);
    level.state = std::move(state);

    const std::unique_ptr<LevelData> next = level.state->GetNextRandomLevel(&level);
    // The cast gives null unless the drawn state keeps the balancing type, which is what holds the
    // task pictures.
    const auto* drawn = dynamic_cast<const DrivingBalanceStateData*>(next->state.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->taskPictures, (std::vector<std::string>{"ball.jpg", "paper.jpg"}));
    EXPECT_NE(drawn->changeText, "");
}

} // namespace
