/*
 * Checks the things laid out along the track for games: memory cards, a wagon's load, and the bags
 * and packages at stations. The first tests use these classes alone and feed them stops, speeds or
 * station indices directly. The last one goes through the whole station, where a loco coming to a
 * stand sets off the same effects. Layouts are parsed from short texts, so positions and station
 * counts are known exactly.
 */
#include "StationFixture.h"

#include "station/Layout.h"
#include "station/MemoryCards.h"
#include "station/StationBags.h"
#include "station/StationPackages.h"
#include "station/WagonLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

station::Layout LoopOf(double length) {
    std::string error;
    auto layout = station::Layout::parse(
        "world park\nroute loop " + std::to_string(length) + "\ndetector A 0.5 0.4\n", "test", error);
    EXPECT_TRUE(layout.has_value()) << error;
    return *layout;
}

TEST(MemoryCardsTest, LaidOutInPairsEvenlyAlongTheRoute) {
    const station::Layout layout = LoopOf(6.0);
    for (int count : {2, 7, 14, 26}) {
        station::MemoryCards cards;
        cards.layOut(count, layout, 7);
        // Dividing by two and multiplying again drops an odd card, so 7 asked for gives 6, as each
        // picture needs a partner.
        ASSERT_EQ(cards.cards().size(), static_cast<std::size_t>(count / 2 * 2)) << count;
        std::map<int, int> perPicture;
        for (const auto& card : cards.cards()) {
            ++perPicture[card.picture];
            EXPECT_FALSE(card.faceUp);
            // Cards lie strictly inside the route, so none falls on the loop's closing point,
            // where 0 and 6 are the same place.
            EXPECT_GT(card.position, 0.0);
            EXPECT_LT(card.position, 6.0);
        }
        for (const auto& [picture, seen] : perPicture) {
            EXPECT_EQ(seen, 2) << "picture " << picture << " of " << count;
        }
    }
}

// Where the loco comes to a stand, one after the other, and what lies face up and laid down after.
struct StopCase {
    const char* name;
    std::vector<std::pair<double, bool>> stops; // position, on E
    int faceUp;
    int taken;
};

// Each case names its stops by code rather than by position, because which pictures match depends
// on how the cards were dealt.
class MemoryCardStops : public testing::TestWithParam<StopCase> {};

TEST_P(MemoryCardStops, TurnTheCardWhereTheLocoStands) {
    station::MemoryCards cards;
    cards.layOut(4, LoopOf(6.0), 3); // cards at 0.75, 2.25, 3.75, 5.25, two pictures
    // Stop at every card whose picture matches the first, then at E: arrange the stops by picture.
    std::vector<double> places;
    // With two pictures on four cards, the first card's picture gives one pair and the remaining
    // cards give the other.
    const int first = cards.cards().front().picture;
    for (const auto& card : cards.cards()) {
        if (card.picture == first) {
            places.push_back(card.position);
        }
    }
    std::vector<double> others;
    for (const auto& card : cards.cards()) {
        if (card.picture != first) {
            others.push_back(card.position);
        }
    }
    for (const auto& [code, onE] : GetParam().stops) {
        // Codes: 0, 1 the first picture's cards; 2, 3 the other's; anything else where no card is.
        const double at = code < 2   ? places[static_cast<std::size_t>(code)]
                          : code < 4 ? others[static_cast<std::size_t>(code - 2)]
                                     : code;
        cards.locoStopped(at, onE);
    }
    int up = 0;
    int taken = 0;
    for (const auto& card : cards.cards()) {
        // A taken card is counted as taken alone, so the result does not depend on whether it
        // keeps its face up mark.
        up += card.faceUp && !card.taken ? 1 : 0;
        taken += card.taken ? 1 : 0;
    }
    EXPECT_EQ(up, GetParam().faceUp);
    EXPECT_EQ(taken, GetParam().taken);
}

// Two unlike cards stay up until the next stop, which turns them back and turns the new card up;
// stops 0, 2, 3 therefore leave one card up. A matching pair stays up and blocks further turning
// until a stop on E lays it down. In the last case card 1 matches card 0, but card 0 has just been
// turned back, so E takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Stops, MemoryCardStops,
    testing::Values(StopCase{"OneStopTurnsOne", {{0, false}}, 1, 0},
                    StopCase{"TheSameCardTwiceStaysOne", {{0, false}, {0, false}}, 1, 0},
                    StopCase{"APairStaysUp", {{0, false}, {1, false}}, 2, 0},
                    StopCase{"APairRidesPastOtherCards", {{0, false}, {1, false}, {2, false}}, 2, 0},
                    StopCase{"APairIsLaidDownOnE", {{0, false}, {1, false}, {2, true}}, 0, 2},
                    StopCase{"NoPairTurnsBackAtTheNextCard", {{0, false}, {2, false}, {3, false}}, 1, 0},
                    StopCase{"NoPairIsNotLaidDown", {{0, false}, {2, false}, {1, true}}, 1, 0}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// One reading of the loco's speed every 10 ms for the given seconds, rising or falling at a rate.
void Ramp(station::WagonLoad& load, double& time, double& speed, double rate, double seconds) {
    // Time and speed are passed by reference, so a second ramp carries on where the first ended.
    // Were the clock or the speed to jump between them, the load would see a change far harder
    // than the rate asked for.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
        time += 0.01;
        speed += rate * 0.01;
        load.follow(time, speed, 1.0, 1.0);
    }
}

// The load reacts to how fast the speed changes, not to the speed itself. A rate of 0.2 per second
// is harmless and 0.6 is too much, for starting and stopping alike.
TEST(WagonLoadTest, StaysOnGentleChangesAndFallsOnHardOnes) {
    struct Case {
        const char* name;
        double rate; // share of the top speed per second
        bool falls;
    };
    for (const Case& c : {Case{"gentle start", 0.2, false}, Case{"gentle stop", -0.2, false},
                          Case{"hard start", 0.6, true}, Case{"hard stop", -0.6, true}}) {
        station::WagonLoad load;
        double time = 0.0;
        double speed = 0.0;
        load.load();
        load.follow(time, 0.0, 1.0, 1.0); // put on while the loco stands
        ASSERT_TRUE(load.loaded()) << c.name;
        if (c.rate < 0) {
            // Stopping needs some speed first: 4.5 s at 0.2 give 0.9. The hard stop then takes off
            // 0.6 x 1.4 = 0.84, so the speed stays above 0 for the whole ramp.
            Ramp(load, time, speed, 0.2, 4.5); // gently up to speed first
            ASSERT_FALSE(load.fallen()) << c.name;
        }
        Ramp(load, time, speed, c.rate, 1.4);
        EXPECT_EQ(load.fallen(), c.falls) << c.name;
    }
}

// Asking for a load is only a request, which is carried out when a reading shows the loco
// standing. It survives readings taken while moving: the second one here loads the wagon without a
// new request.
TEST(WagonLoadTest, GoesOnOnlyWhileTheLocoStands) {
    station::WagonLoad load;
    load.load();
    load.follow(0.0, 0.5, 1.0, 1.0);
    EXPECT_FALSE(load.loaded()) << "nobody loads a moving wagon";
    load.follow(0.1, 0.0, 1.0, 1.0);
    EXPECT_TRUE(load.loaded());
}

// A loop with three stations, A, B and C, 2.4 m apart.
station::Layout ThreeStations() {
    std::string error;
    auto layout = station::Layout::parse(
        "world detective\nroute loop 7.2\ndetector A 0.6 0.4\ndetector B 3 0.4\ndetector C 5.4 0.4\n", "test",
        error);
    EXPECT_TRUE(layout.has_value()) << error;
    return *layout;
}

// Counts how often each station index occurs. Indices must be 0 to 4, since a -1 for "no station"
// would reach outside the array.
std::array<int, 5> PerStation(const std::vector<int>& stations) {
    std::array<int, 5> count{};
    for (int station : stations) {
        ++count[static_cast<std::size_t>(station)];
    }
    return count;
}

TEST(StationBagsTest, DealtInTurnToEveryStationOfTheLayout) {
    const std::vector<std::string> seven = {"red", "red", "red", "blue", "blue", "yellow", "yellow"};
    std::string error;
    struct Case {
        const char* name;
        station::Layout layout;
        std::array<int, 5> perStation;
    };
    // Seven bags dealt in turn give 3, 2, 2 at three stations and 2, 2, 1, 1, 1 at five. If the
    // shipped layout could not be read, the fallback's three stations would show up here as wrong
    // counts.
    const Case cases[] = {{"three stations", ThreeStations(), {3, 2, 2, 0, 0}},
                          {"five stations", station::Layout::shippedOrFallback(3, error), {2, 2, 1, 1, 1}},
                          {"one station", LoopOf(6.0), {7, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        station::StationBags bags;
        bags.layOut(seven, c.layout);
        std::vector<int> stations;
        for (const auto& bag : bags.bags()) {
            EXPECT_FALSE(bag.onWagon) << c.name;
            stations.push_back(bag.station);
        }
        EXPECT_EQ(PerStation(stations), c.perStation) << c.name;
        // The colours mix: the first station does not get the first three bags, all red.
        EXPECT_TRUE(c.perStation[1] == 0 || bags.bags()[1].station != bags.bags()[0].station) << c.name;
        // Laying out an empty list clears what was there before.
        bags.layOut({}, c.layout);
        EXPECT_TRUE(bags.bags().empty()) << c.name;
    }
}

// Where the loco comes to a stand, one stop after the other (-1 between stations), and what the
// wagon carries after.
struct BagStopCase {
    const char* name;
    std::vector<std::string> colours; // dealt to A, B, C in turn
    std::vector<int> stops;
    std::vector<std::string> onWagon;
    std::array<int, 5> standing;
};

class BagStops : public testing::TestWithParam<BagStopCase> {};

// Each bag keeps its home station while it rides, which lets it return there when another
// station's bags replace it. Bags on the wagon and bags standing are therefore counted apart.
TEST_P(BagStops, LoadTheBagsOfTheStationWhereTheLocoStands) {
    station::StationBags bags;
    bags.layOut(GetParam().colours, ThreeStations());
    for (int stop : GetParam().stops) {
        bags.locoStopped(stop);
    }
    std::vector<std::string> onWagon;
    std::vector<int> standing;
    for (const auto& bag : bags.bags()) {
        if (bag.onWagon) {
            onWagon.push_back(bag.colour);
        } else {
            standing.push_back(bag.station);
        }
    }
    EXPECT_EQ(onWagon, GetParam().onWagon);
    EXPECT_EQ(PerStation(standing), GetParam().standing);
}

const std::vector<std::string> kFour = {"red", "blue", "yellow",
                                        "green"}; // A: red, green; B: blue; C: yellow

// After stops at A and B the red and green bags are back at A and only blue rides, leaving 2, 0, 1
// standing. A stop at a station without bags, or between stations, leaves the wagon as it is. The
// colours on the wagon are listed in the order they were dealt, not the order of loading.
INSTANTIATE_TEST_SUITE_P(
    Stops, BagStops,
    testing::Values(
        BagStopCase{"AStopLoadsThatStationsBags", kFour, {0}, {"red", "green"}, {0, 1, 1, 0, 0}},
        BagStopCase{"TheNextStationsReplaceThemAndTheyGoBack", kFour, {0, 1}, {"blue"}, {2, 0, 1, 0, 0}},
        BagStopCase{"TheSameStationAgainChangesNothing", kFour, {0, 0}, {"red", "green"}, {0, 1, 1, 0, 0}},
        BagStopCase{"BetweenStationsNothingChanges", kFour, {0, -1}, {"red", "green"}, {0, 1, 1, 0, 0}},
        BagStopCase{
            "AStationWithoutBagsKeepsTheWagonsLoad", {"red", "blue"}, {1, 2}, {"blue"}, {1, 0, 0, 0, 0}},
        BagStopCase{"NoStopNoLoad", kFour, {}, {}, {2, 1, 1, 0, 0}}),
    [](const testing::TestParamInfo<BagStopCase>& info) { return info.param.name; });

// Each successful call opens one closed package at the given station, and the second argument says
// whether it holds the loot. B has two, so the third call there finds nothing and returns false,
// as do calls for no station and for a station the layout lacks.
TEST(StationPackagesTest, OpenedOneByOneWhereTheLocoStandsUntilNoneIsLeftClosed) {
    station::StationPackages packages;
    packages.layOut(7, ThreeStations());
    std::vector<int> stations;
    for (const auto& package : packages.packages()) {
        EXPECT_FALSE(package.open || package.loot);
        stations.push_back(package.station);
    }
    EXPECT_EQ(PerStation(stations), (std::array<int, 5>{3, 2, 2, 0, 0}));
    EXPECT_TRUE(packages.open(1, false));
    EXPECT_TRUE(packages.open(1, true));
    EXPECT_FALSE(packages.open(1, true)) << "B had two packages";
    EXPECT_FALSE(packages.open(-1, true)) << "between stations there are none";
    EXPECT_FALSE(packages.open(3, true)) << "the layout has no D";
    int open = 0;
    int loot = 0;
    for (const auto& package : packages.packages()) {
        open += package.open ? 1 : 0;
        loot += package.loot ? 1 : 0;
        // Packages at the other stations must stay closed.
        EXPECT_TRUE(!package.open || package.station == 1);
    }
    EXPECT_EQ(open, 2);
    EXPECT_EQ(loot, 1);
    packages.layOut(0, ThreeStations());
    EXPECT_TRUE(packages.packages().empty());
}

class StationGoodsTest : public station_test::StationFixture {
protected:
    // Drives slowly from the position for a moment, then stops and waits until the loco stands.
    void creepAndStopFrom(double position) {
        station->placeLoco(position);
        drive(10, true);
        advance(0.5);
        drive(0, true);
        advance(1.0);
        // A failed assertion leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(station->velocity(), 0.0);
    }
    std::vector<std::string> onWagon() const {
        std::vector<std::string> colours;
        for (const auto& bag : station->bags().bags()) {
            if (bag.onWagon) {
                colours.push_back(bag.colour);
            }
        }
        return colours;
    }
};

TEST_F(StationGoodsTest, TheLocoStandingAtAStationsPlatformLoadsItsBagsAndOpensItsPackage) {
    start(ThreeStations());
    station->layOutBags({"red", "blue", "yellow"});
    station->layOutPackages(3);
    creepAndStopFrom(2.0); // stands between A and B, out of reach of both
    EXPECT_EQ(station->stationAtLoco(), -1);
    EXPECT_TRUE(onWagon().empty());
    EXPECT_FALSE(station->openPackage(true));
    // B covers 3.0 to 3.4, so the loco stands beyond the detector. The platform reaches further
    // than the detector's stretch, and that is why the station counts although the detector is
    // free.
    creepAndStopFrom(3.5); // stands just past B's detector, on its platform
    EXPECT_FALSE(station->detectorOccupied(1));
    EXPECT_EQ(station->stationAtLoco(), 1);
    EXPECT_EQ(onWagon(), std::vector<std::string>{"blue"});
    EXPECT_TRUE(station->openPackage(true));
    // Three packages for three stations put exactly one at each, so index 1 is B's.
    EXPECT_TRUE(station->packages().packages()[1].open && station->packages().packages()[1].loot);
    station->clearGameThings();
    EXPECT_TRUE(station->bags().bags().empty() && station->packages().packages().empty());
    station->layOutBags({"red"});
    // The new layout has the same text as the old one, so it is the call itself that clears the
    // bags, not a difference in the track.
    station->setLayout(ThreeStations());
    EXPECT_TRUE(station->bags().bags().empty()) << "a new track starts bare";
}

} // namespace
