#include "trainset/PanelPlacement.h"

#include <gtest/gtest.h>

namespace {

const engine::Rect kScreen(0, 0, 900, 768);
const engine::Size kPanel(328, 248);
const engine::Vec2 kCorner(660, 500); // where the panel would rather be
constexpr float kGap = 6.0f;

struct PlacementCase {
    const char* name;
    std::vector<engine::Rect> boxes;
    bool fits;
    float scale;
};

class PanelPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacementTest, ThePanelLeavesEveryBoxClearAtTheLargestScaleThatFits) {
    const PlacementCase& c = GetParam();
    const PanelPlacement::Fit fit =
        PanelPlacement(kScreen, c.boxes, kGap).Place(kPanel, 0.72f, 0.3f, kCorner);
    ASSERT_EQ(fit.fits, c.fits);
    if (!fit.fits) {
        return;
    }
    EXPECT_NEAR(fit.scale, c.scale, 0.04f);
    const engine::Rect panel(fit.centre.x - kPanel.width * fit.scale / 2,
                             fit.centre.y - kPanel.height * fit.scale / 2, kPanel.width * fit.scale,
                             kPanel.height * fit.scale);
    EXPECT_GE(panel.getMinX(), kScreen.getMinX());
    EXPECT_LE(panel.getMaxX(), kScreen.getMaxX() + 0.01f);
    EXPECT_GE(panel.getMinY(), kScreen.getMinY());
    EXPECT_LE(panel.getMaxY(), kScreen.getMaxY() + 0.01f);
    for (const engine::Rect& box : c.boxes) {
        EXPECT_FALSE(panel.intersectsRect(box))
            << "covers the box at " << box.getMinX() << ", " << box.getMinY();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PanelPlacementTest,
    testing::Values(
        // Nothing in the way: the preferred place, full size.
        PlacementCase{"Free", {}, true, 0.72f},
        // A box elsewhere leaves the corner as it is.
        PlacementCase{"BoxElsewhere", {engine::Rect(50, 50, 200, 200)}, true, 0.72f},
        // A wide question across the corner: the panel moves above or below it at full size.
        PlacementCase{"QuestionAcrossTheCorner", {engine::Rect(200, 460, 600, 40)}, true, 0.72f},
        // A pop-up over most of the screen leaves a band at the top: the panel shrinks into it.
        PlacementCase{"BigPopup", {engine::Rect(115, 60, 790, 540)}, true, 0.64f},
        // Nothing free even at the smallest size.
        PlacementCase{"NoRoom", {engine::Rect(0, 0, 900, 700), engine::Rect(0, 700, 900, 68)}, false, 0.0f}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(PanelPlacementPreference, OfTheFreePlacesTheOneNearestThePreferredIsTaken) {
    // Free room left of the box and right of it; the corner is on the right.
    const PanelPlacement placement(kScreen, {engine::Rect(300, 0, 300, 768)}, kGap);
    const PanelPlacement::Fit fit = placement.Place(kPanel, 0.72f, 0.3f, kCorner);
    ASSERT_TRUE(fit.fits);
    EXPECT_GT(fit.centre.x, 600.0f);
}

} // namespace
