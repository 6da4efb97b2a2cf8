#include "station/Layout.h"
#include "station/MemoryCards.h"
#include "station/WagonLoad.h"

#include <gtest/gtest.h>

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
        ASSERT_EQ(cards.cards().size(), static_cast<std::size_t>(count / 2 * 2)) << count;
        std::map<int, int> perPicture;
        for (const auto& card : cards.cards()) {
            ++perPicture[card.picture];
            EXPECT_FALSE(card.faceUp);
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

class MemoryCardStops : public testing::TestWithParam<StopCase> {};

TEST_P(MemoryCardStops, TurnTheCardWhereTheLocoStands) {
    station::MemoryCards cards;
    cards.layOut(4, LoopOf(6.0), 3); // cards at 0.75, 2.25, 3.75, 5.25, two pictures
    // Stop at every card whose picture matches the first, then at E: arrange the stops by picture.
    std::vector<double> places;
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
        up += card.faceUp && !card.taken ? 1 : 0;
        taken += card.taken ? 1 : 0;
    }
    EXPECT_EQ(up, GetParam().faceUp);
    EXPECT_EQ(taken, GetParam().taken);
}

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
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
        time += 0.01;
        speed += rate * 0.01;
        load.follow(time, speed, 1.0, 1.0);
    }
}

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
            Ramp(load, time, speed, 0.2, 4.5); // gently up to speed first
            ASSERT_FALSE(load.fallen()) << c.name;
        }
        Ramp(load, time, speed, c.rate, 1.4);
        EXPECT_EQ(load.fallen(), c.falls) << c.name;
    }
}

TEST(WagonLoadTest, GoesOnOnlyWhileTheLocoStands) {
    station::WagonLoad load;
    load.load();
    load.follow(0.0, 0.5, 1.0, 1.0);
    EXPECT_FALSE(load.loaded()) << "nobody loads a moving wagon";
    load.follow(0.1, 0.0, 1.0, 1.0);
    EXPECT_TRUE(load.loaded());
}

} // namespace
