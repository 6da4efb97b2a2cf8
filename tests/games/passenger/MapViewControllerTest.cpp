/*
 * Slides a map panel in and out with simulated touches and checks where it comes to rest. The
 * fixture writes two images, builds the map from them and shows it; Gesture then plays one finger
 * through the event dispatcher and waits out the slide before a test reads the state and the
 * position. A table covers swipes, taps and touches beside the map, and a last test lays a lever
 * over it.
 */
#include "games/park/passenger/MapViewController.h"

#include "driving/controls/SpeedController.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/SceneTest.h"

#include <vector>

namespace {

class MapViewControllerTest : public SceneTest {
protected:
    // Centre x of the two resting places. With a background 400 wide the hidden map covers x 700
    // to 1100, so touches at 760 to 800 still reach it.
    static constexpr int kHidden = 900;
    static constexpr int kShown = 400;

    void SetUp() override {
        SceneTest::SetUp();
        writeImage(MapViewController::kBackground, 400, 300);
        writeImage(MapViewController::kLayout, 1024, 768);
        m_map = MapViewController::create(RailroadTriggerPositionNone, nullptr);
        ASSERT_NE(m_map, nullptr);
        m_map->SetMinMaxXOffset(kHidden, kShown);
        m_map->setPosition(kShown, 400);
        show(m_map);
    }

    // A finger along the points, one frame apart.
    static void Gesture(const std::vector<engine::Vec2>& points) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            step();
            events->dispatchTouchMoved(0, points[i]);
        }
        events->dispatchTouchEnded(0, points.back());
        // Forty frames let the slide finish, as the tests compare the end position with kShown or
        // kHidden.
        step(40);
    }

    MapViewController* map() const { return m_map; }

private:
    MapViewController* m_map = nullptr;
};

struct GestureCase {
    const char* name;
    bool startShown;
    std::vector<engine::Vec2> points; // the map spans x 200 to 600, y 250 to 550 when shown
    bool endShown;
};

class MapGestures : public MapViewControllerTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(MapGestures, SlideTheMapByTheirDirection) {
    const GestureCase& c = GetParam();
    if (!c.startShown) {
        map()->HideMap();
        step(40);
        ASSERT_FLOAT_EQ(map()->getPositionX(), kHidden);
    }
    Gesture(c.points);
    EXPECT_EQ(map()->IsShown(), c.endShown) << c.name;
    EXPECT_FLOAT_EQ(map()->getPositionX(), c.endShown ? kShown : kHidden) << c.name;
}

// Two moves of 20 to the right hide the map; 20 and then 5 do not. A finger landing at x 100, left
// of the edge at 200, does nothing even when it goes on across the map.
INSTANTIATE_TEST_SUITE_P(
    Touches, MapGestures,
    testing::Values(
        GestureCase{"swipe_right_hides", true, {{300, 400}, {320, 400}, {340, 400}}, false},
        GestureCase{"small_moves_right_do_nothing", true, {{300, 400}, {320, 402}, {325, 404}}, true},
        GestureCase{"swipe_left_shows", false, {{800, 400}, {780, 400}, {760, 400}}, true},
        GestureCase{"tap_shows_a_hidden_map", false, {{760, 400}, {765, 405}}, true},
        GestureCase{"tap_leaves_a_shown_map", true, {{300, 400}}, true},
        GestureCase{"outside_the_map_counts_not", true, {{100, 400}, {300, 400}, {500, 400}}, true},
        GestureCase{"back_and_forth_ends_where_the_last_swipe_went",
                    true,
                    {{300, 400}, {340, 400}, {300, 400}, {260, 400}},
                    true}),
    [](const testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(MapViewControllerTest, ATouchOnTheLeverIsTheLeversNotTheMaps) {
    writeImage("btn_background_slider.png", 100, 300);
    SpeedController* lever = SpeedController::create();
    ASSERT_NE(lever, nullptr);
    lever->setPosition(450, 400);
    map()->getParent()->addChild(lever, 10);
    map()->SetSpeedController(lever);
    // This goes 70 to the right, further than the swipe that hides the map, so a map still shown
    // means the lever kept the touch.
    Gesture({{450, 400}, {480, 400}, {520, 400}});
    EXPECT_TRUE(map()->IsShown());
}

} // namespace
