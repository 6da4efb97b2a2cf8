/*
 * Checks that the goods view shows what the simulated station holds. The fixture builds a station,
 * then a running scene with the view in it; the view reaches the station through a callback. Each
 * case changes the station only, lets one frame run and then reads the view's counts, so a change
 * has to arrive without the view being told.
 */
#include "trainset/TrainSetGoods.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "station/SimulatedStation.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

// The loco stands on a station's detector.
void StandAt(station::SimulatedStation& station, int index) {
    const station::Layout::Detector& detector = station.layout().detector(index);
    station.placeLoco(detector.start + detector.length * 0.5);
}

// The goods over a view of the five-station detective loop, on a running scene stepped frame by frame.
class TrainSetGoodsTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts from a fresh director, so that no scene of an earlier test is still running.
        engine::Director::reset();
        std::string error;
        m_station = std::make_unique<station::SimulatedStation>(station::Layout::shippedOrFallback(3, error));
        ASSERT_TRUE(error.empty()) << error;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // The callback reads m_station when it is called, so the station has to exist before the
        // first step().
        m_goods = TrainSetGoods::create([this] { return m_station.get(); }, engine::Size(320.0f, 240.0f));
        scene->addChild(m_goods);
        step();
    }
    // Runs before the fixture's members are destroyed, so the station is still there while the
    // director is reset.
    void TearDown() override { engine::Director::reset(); }

    static void step() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    std::unique_ptr<station::SimulatedStation> m_station;
    TrainSetGoods* m_goods = nullptr;
};

TEST_F(TrainSetGoodsTest, DrawsWhatStandsAtTheStationsAsSoonAsItChanges) {
    // What to do to the station and what the view must then show; bagsAt is in station order.
    struct Case {
        const char* name;
        std::function<void(station::SimulatedStation&)> arrange;
        std::array<int, 5> bagsAt;
        int closed;
        int open;
        bool loot;
    };
    // Seven bags over five stations give 2, 2, 1, 1, 1. The view is asked for counts only, so the
    // colours do not matter to the result.
    const std::vector<std::string> seven = {"red", "red", "red", "blue", "blue", "yellow", "yellow"};
    const Case cases[] = {
        {"bare", [](station::SimulatedStation&) {}, {0, 0, 0, 0, 0}, 0, 0, false},
        {"bags at their stations",
         [&seven](station::SimulatedStation& set) { set.layOutBags(seven); },
         {2, 2, 1, 1, 1},
         0,
         0,
         false},
        {"closed packages", [](station::SimulatedStation& set) { set.layOutPackages(15); }, {}, 15, 0, false},
        {"an empty package opened where the loco stands",
         [](station::SimulatedStation& set) {
             set.layOutPackages(15);
             StandAt(set, 1);
             // Opening moves one package from closed to open: 15 become 14 and 1.
             set.openPackage(false);
         },
         {},
         14,
         1,
         false},
        {"the loot in its package",
         [](station::SimulatedStation& set) {
             set.layOutPackages(15);
             StandAt(set, 2);
             set.openPackage(false);
             // The loco has not moved, so a second package opens at the same station: 13 closed, 2
             // open, this one with the loot.
             set.openPackage(true);
         },
         {},
         13,
         2,
         true},
        {"a new track is bare",
         [&seven](station::SimulatedStation& set) {
             set.layOutBags(seven);
             set.layOutPackages(15);
             std::string error;
             // Nothing is cleared by hand here: the change of layout alone must take away bags and
             // packages. It also stays in force afterwards, so a case added below this one would
             // run on layout 1.
             set.setLayout(station::Layout::shippedOrFallback(1, error));
         },
         {0, 0, 0, 0, 0},
         0,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one station and one view, so what the case before laid out has to go
        // first.
        m_station->clearGameThings();
        c.arrange(*m_station);
        step();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(m_goods->GetBagsAt(i), c.bagsAt[static_cast<std::size_t>(i)]) << "station " << i;
        }
        EXPECT_EQ(m_goods->GetBagsOnWagon(), 0);
        EXPECT_EQ(m_goods->GetClosedPackages(), c.closed);
        EXPECT_EQ(m_goods->GetOpenPackages(), c.open);
        EXPECT_EQ(m_goods->IsLootShown(), c.loot);
    }
}

} // namespace
