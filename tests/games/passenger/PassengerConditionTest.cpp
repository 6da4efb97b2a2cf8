/*
 * Plays rounds of the passenger game's condition against a fake host and a fake game that hold the
 * stations, the player's record and counts of what was shown. A test sets the state's values and
 * places people with Wait and Ride, then Start creates and enters the condition. StopAt or single
 * reports bring the loco in, Update lets frames pass, and the results are read from the stations,
 * the record and the host. Mode and state values go in before Start, because entering already
 * places the first passengers.
 */
#include "games/park/passenger/PassengerCondition.h"

#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/PassengerContainer.h"
#include "games/park/passenger/PassengerGameHost.h"
#include "tests/driving/FakeDrivingHost.h"
#include "tests/support/SceneTest.h"

#include <array>
#include <cstdlib>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The passenger game's scene as its round sees it: five stations, one player's record, the hearts
// and stars shown and the map's slides counted.
class FakePassengerGame : public PassengerGameHost {
public:
    // An index outside the five stations gives null instead of reading past the array.
    PassengerContainer* GetStation(int station) override {
        return station >= 0 && station < kStations ? &stations[static_cast<std::size_t>(station)] : nullptr;
    }
    DrivingPassengerRuntimeData* GetCurrentPlayersRuntimeData() override { return &runtime; }
    void ShowLives(int lives) override { shownLives = lives; }
    void EarnStar() override { ++stars; }
    void ShowMap() override { ++mapShown; }

    std::array<PassengerContainer, kStations> stations;
    DrivingPassengerRuntimeData runtime{nullptr};
    // -1 marks that no hearts were shown yet, which a real count of 0 could not.
    int shownLives = -1;
    int stars = 0;
    int mapShown = 0;
};

class PassengerConditionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeImage("zeitlimit_voll.png", 100, 20);
        writeImage("zeitlimit_leer.png", 100, 20);
        writeImage("nextGoalControl.png", 100, 20);
        m_host = std::make_unique<FakeDrivingHost>();
        // No passengers at the start and an interval of 100 s, longer than any test here runs,
        // keep newcomers out of the counts. Tests about spawning set their own values.
        state.startPassengers = 0;
        state.intervallPassenger = 100;
        state.timerPassenger = 30.0f;
        state.precision = 3.0f;
        game.runtime.SetAttemptsLeft(5);
        srand48(7);
    }

    // The condition was given a plain pointer to the host, so it is released before the host goes.
    // It is null when a test never called Start.
    void TearDown() override {
        if (m_condition != nullptr) {
            m_condition->release();
        }
        m_host.reset();
        SceneTest::TearDown();
    }

    // The retain is paired with the release in TearDown. Call this once per test: a second call
    // would overwrite the pointer and lose the first reference.
    PassengerCondition& Start() {
        m_condition = PassengerCondition::create(nullptr, m_host.get(), &game, &state);
        m_condition->retain();
        m_condition->OnEnterCondition();
        return *m_condition;
    }
    PassengerCondition& condition() { return *m_condition; }

    // Time passes in whole frames until the sum reaches the wanted seconds, so a run can overshoot
    // by about a frame. The tests leave room for that, as with 4.5 s against a limit of 4 s.
    void Update(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            m_condition->UpdateCondition(kFrame);
        }
    }

    void Wait(RailroadTriggerPosition station, RailroadTriggerPosition destination, int count = 1) {
        for (int i = 0; i < count; ++i) {
            auto passenger = std::make_unique<PassengerData>();
            passenger->destination = destination;
            passenger->waitedTime = 0.0f;
            passenger->patience = 30.0f;
            game.stations[static_cast<std::size_t>(station)].waiting.push_back(std::move(passenger));
        }
    }
    void Ride(RailroadTriggerPosition destination, int count) {
        for (int i = 0; i < count; ++i) {
            auto passenger = std::make_unique<PassengerData>();
            passenger->destination = destination;
            game.runtime.PushBackPassenger(std::move(passenger));
        }
    }

    // The loco comes in at the station after a free report and stops after that many seconds.
    void StopAt(RailroadTriggerPosition station, float after = 0.5f) {
        // The loco has to be driving first, so that StopLoco turns driving into standing.
        host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true,
                                              false);
        // The free report matters: a station reported occupied right after another occupied report
        // opens no stop window.
        host().Report(*m_condition, RailroadTriggerPositionA, false);
        host().Report(*m_condition, station, true);
        Update(after);
        host().processor().StopLoco();
        // One more frame lets the condition notice that the loco stands.
        m_condition->UpdateCondition(kFrame);
    }

    int Waiting(RailroadTriggerPosition station) const {
        return static_cast<int>(game.stations[static_cast<std::size_t>(station)].waiting.size());
    }
    int WaitingEverywhere() const {
        int total = 0;
        for (const auto& station : game.stations) {
            total += static_cast<int>(station.waiting.size());
        }
        return total;
    }

    FakeDrivingHost& host() { return *m_host; }
    // Mode 0 is a story, 1 a game outside it. Tests choose it before Start, as the draw of
    // destinations differs between the two.
    static void PlayStory(bool story) {
        GOD::Instance()->InitStoryData(nullptr);
        GOD::Instance()->GetGameSetup()->mode = story ? 0 : 1;
    }

    DrivingPassengerStateData state;
    FakePassengerGame game;

private:
    std::unique_ptr<FakeDrivingHost> m_host;
    PassengerCondition* m_condition = nullptr;
};

// Thirty passengers are asked for, but five stations of four hold 20. Entering must still come to
// an end with ten left over, and a further passenger finds no location and is not added.
TEST_F(PassengerConditionTest, AStationHoldsAtMostFourAndFullStationsGetNone) {
    PlayStory(false);
    state.startPassengers = 30;
    Start();
    for (const auto& station : game.stations) {
        EXPECT_EQ(station.waiting.size(), 4u);
    }
    condition().CreateNewPassenger();
    EXPECT_EQ(WaitingEverywhere(), 20);
    EXPECT_EQ(condition().GetPossibleRandomLocation(), RailroadTriggerPositionNone);
}

struct DestinationCase {
    const char* name;
    bool story;
    double shareOfE; // expected share of E among the destinations, within 0.05; -1: any
};

class PassengerDestinations : public PassengerConditionTest,
                              public testing::WithParamInterface<DestinationCase> {};

TEST_P(PassengerDestinations, NeverTheOwnStationAndMostlyEInAStory) {
    PlayStory(GetParam().story);
    Start();
    int toE = 0;
    int drawn = 0;
    // Each station gets 800 of the 4000 draws. With 800 from D, a share of 0.6 scatters by about
    // 0.017, so the tolerance of 0.05 is nearly three times that. Outside a story 0.25 is an even
    // split over the four other stations.
    for (int i = 0; i < 4000; ++i) {
        const auto from = static_cast<RailroadTriggerPosition>(i % 5);
        const RailroadTriggerPosition to = condition().GetPossibleTarget(from);
        ASSERT_NE(to, from);
        ASSERT_GE(to, RailroadTriggerPositionA);
        ASSERT_LE(to, RailroadTriggerPositionE);
        if (GetParam().story) {
            EXPECT_NE(to, RailroadTriggerPositionD) << "a story's passengers ride to A, B, C or E";
        }
        // From D no draw is ever redone, so its destinations show the draw's own shares.
        if (from == RailroadTriggerPositionD) {
            ++drawn;
            toE += to == RailroadTriggerPositionE ? 1 : 0;
        }
    }
    const double share = static_cast<double>(toE) / drawn;
    EXPECT_NEAR(share, GetParam().shareOfE, 0.05) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Modes, PassengerDestinations,
                         testing::Values(DestinationCase{"story", true, 0.6},
                                         DestinationCase{"game", false, 0.25}),
                         [](const testing::TestParamInfo<DestinationCase>& info) { return info.param.name; });

// The train starts full with 2 + 4 riders. At B two get off and earn two stars, which leaves 4
// aboard and 2 free seats, so two of the three waiting board and one stays. If boarding came
// first, no seat would be free and all three would stay.
TEST_F(PassengerConditionTest, RidersGetOffBeforeTheWaitingBoardAndSixSeatsAreAll) {
    PlayStory(false);
    Ride(RailroadTriggerPositionB, 2);
    Ride(RailroadTriggerPositionC, 4);
    Wait(RailroadTriggerPositionB, RailroadTriggerPositionE, 3);
    Start();
    StopAt(RailroadTriggerPositionB);
    EXPECT_EQ(game.stars, 2);
    EXPECT_EQ(game.runtime.passengers.size(), 6u);
    EXPECT_EQ(Waiting(RailroadTriggerPositionB), 1) << "no seat for the third";
    EXPECT_EQ(game.mapShown, 1);
    EXPECT_EQ(playedEffects("ding.mp3"), 1);
    // The one left behind keeps losing patience.
    Update(30.0f);
    // The 30 s of patience given by Wait have run out: the passenger leaves the station and one of
    // the five hearts goes.
    EXPECT_EQ(Waiting(RailroadTriggerPositionB), 0);
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), 4);
    EXPECT_EQ(game.shownLives, 4);
}

struct StopCase {
    const char* name;
    bool previousOccupied;
    float stopAfter;
    bool served;
};

class PassengerStops : public PassengerConditionTest, public testing::WithParamInterface<StopCase> {};

// The stop window lasts 3 s here. Standing after 1 s takes both passengers aboard and shows the
// map; after 3.5 s the window has closed and they stay. When the report before was already
// occupied the window never opens, so even a stop after 0.5 s serves nobody.
TEST_P(PassengerStops, OnlyAStopInTimeServesTheStation) {
    const StopCase& c = GetParam();
    PlayStory(false);
    Wait(RailroadTriggerPositionC, RailroadTriggerPositionA, 2);
    Start();
    host().processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true, false);
    // The report before C's, as the game state keeps it.
    FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionB, c.previousOccupied);
    host().Report(condition(), RailroadTriggerPositionC, true);
    EXPECT_EQ(condition().IsStopWindowOpen(), !c.previousOccupied);
    Update(c.stopAfter);
    host().processor().StopLoco();
    condition().UpdateCondition(kFrame);
    EXPECT_FALSE(condition().IsStopWindowOpen());
    EXPECT_FALSE(host().precisionVisible);
    EXPECT_EQ(game.runtime.passengers.size(), c.served ? 2u : 0u) << c.name;
    EXPECT_EQ(game.mapShown, c.served ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Stops, PassengerStops,
                         testing::Values(StopCase{"in_time", false, 1.0f, true},
                                         StopCase{"too_slow", false, 3.5f, false},
                                         StopCase{"repeated_report", true, 0.5f, false}),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// An empty station counts as an arrival too: the enter sound plays and the map slides in, though
// nobody gets on or off.
TEST_F(PassengerConditionTest, TheStopWindowOpensWhereNobodyWaits) {
    PlayStory(false);
    Start();
    StopAt(RailroadTriggerPositionD);
    EXPECT_EQ(game.mapShown, 1);
    EXPECT_EQ(playedEffects("detector_enter.mp3"), 1);
}

TEST_F(PassengerConditionTest, ATroublemakerLeftWaitingLosesWhateverTheHearts) {
    PlayStory(false);
    state.useRaffTaff = true;
    state.timerPassenger = 4.0f;
    game.runtime.SetAttemptsLeft(9);
    Start();
    int placed = 0;
    for (const auto& station : game.stations) {
        placed += station.troublemaker ? 1 : 0;
    }
    ASSERT_EQ(placed, 1);
    Update(4.5f);
    ASSERT_EQ(host().lostReasons.size(), 1u);
    // The child is told why the game ended, not shown an empty box.
    EXPECT_EQ(host().lostReasons[0], "Raff ran off");
    EXPECT_EQ(game.runtime.GetAttemptsLeft(), 9);
}

// The troublemaker's station is drawn at random, so the test looks it up before stopping there.
// Picking it up starts the spawn timer, which is negative while idle; 5.1 s later the interval of
// 5 s is over and exactly one stands at a station again.
TEST_F(PassengerConditionTest, APickedUpTroublemakerComesBackAfterTheInterval) {
    PlayStory(false);
    state.useRaffTaff = true;
    state.intervallPassenger = 5;
    Start();
    RailroadTriggerPosition at = RailroadTriggerPositionNone;
    for (int station = 0; station < 5; ++station) {
        if (game.stations[static_cast<std::size_t>(station)].troublemaker) {
            at = static_cast<RailroadTriggerPosition>(station);
        }
    }
    ASSERT_NE(at, RailroadTriggerPositionNone);
    StopAt(at);
    EXPECT_FALSE(game.stations[static_cast<std::size_t>(at)].troublemaker);
    EXPECT_GE(condition().GetRaffSpawnTimer(), 0.0f);
    Update(5.1f);
    EXPECT_LT(condition().GetRaffSpawnTimer(), 0.0f);
    int placed = 0;
    for (const auto& station : game.stations) {
        placed += station.troublemaker ? 1 : 0;
    }
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(host().lostReasons.empty());
}

// An interval of -1 counts as one second, so 2.5 s bring two passengers. One per frame would be
// about 150 attempts and fill all the stations.
TEST_F(PassengerConditionTest, AMissingSpawnIntervalSpawnsOncePerSecondNotEveryFrame) {
    PlayStory(false);
    state.intervallPassenger = -1;
    Start();
    Update(2.5f);
    EXPECT_EQ(WaitingEverywhere(), 2);
}

} // namespace
