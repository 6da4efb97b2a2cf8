/*
 * Checks how AnimationHandler::ComputeAnimationPosition turns a numeric position code into a point
 * for a node. The cases set the screen width, the node's vertical scale and, where wanted, a
 * parent, then compare the returned point. The function hands back the place for the node's
 * centre, so half the node's size appears in the expected values.
 */
#include "AnimationTest.h"

#include "animation/AnimationHandler.h"
#include "engine/scene/Node.h"

namespace {

struct PositionCase {
    const char* name;
    float frameWidth; // the frame is 768 high: the visible area is frameWidth x 768
    float scaleY;
    int code;
    // Supplies the column for codes 102 and 104: with 22 the top position moves from x = 512 to
    // 361. It is -1 when there is no second code.
    int otherCode;
    bool respectOrigin;
    float parentWidth; // 0: no parent
    float x;
    float y;
};

class PositionRule : public AnimationTest, public testing::WithParamInterface<PositionCase> {};

// A 40 x 20 node on a 1024 x 768 screen unless the case says otherwise: a third of the width is 341,
// of the height 256.
TEST_P(PositionRule, PlacesTheNode) {
    const PositionCase& c = GetParam();
    engine::Director::getInstance()->setFrameSize(c.frameWidth, 768.0f);
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(c.parentWidth, 50.0f));
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(40.0f, 20.0f));
    node->setScaleY(c.scaleY);
    // Without a parent the sevenths are taken from the screen. With a parent 700 wide, code 2
    // gives 700 / 7 + 20 = 120.
    if (c.parentWidth > 0.0f) {
        parent->addChild(node);
    }
    const engine::Vec2 point =
        AnimationHandler::ComputeAnimationPosition(node, c.code, c.otherCode, c.respectOrigin);
    EXPECT_NEAR(point.x, c.x, 0.01f);
    EXPECT_NEAR(point.y, c.y, 0.01f);
}

// Codes 1 to 7 divide the width into sevenths, where 3 is left aligned at 2 * 1024 / 7 + 20, 4 is
// centred and 7 is right aligned at 1024 - 20. In the two-digit codes the tens choose the row and
// the units the column, in steps of 341: 13 gives 2 * 341 + 20 = 702, just below the screen. Code
// 103 uses the full width, 1024 + 20 = 1044, where 34 gives 1043. A negative scale turns the half
// height into -10. Codes outside the scheme give the origin.
INSTANTIATE_TEST_SUITE_P(
    Codes, PositionRule,
    testing::Values(
        PositionCase{"leftSeventh", 1024, 1, 1, -1, true, 0, 20, 10},
        PositionCase{"thirdSeventhLeftAligned", 1024, 1, 3, -1, true, 0, 1024.0f / 7 * 2 + 20, 10},
        PositionCase{"middleCentred", 1024, 1, 4, -1, true, 0, 512, 10},
        PositionCase{"lastSeventhRightAligned", 1024, 1, 7, -1, true, 0, 1004, 10},
        PositionCase{"seventhsOfTheParent", 1024, 2, 2, -1, false, 700, 120, 20},
        PositionCase{"seventhsOfTheScreenWithoutParent", 1024, 2, 5, -1, false, 0, 1024.0f / 7 * 5 - 20, 20},
        PositionCase{"bottomRowUnscaledWhenOnScreen", 1024, 2, 1, -1, true, 0, 20, 10},
        PositionCase{"outsideLeftBelow", 1024, 1, 10, -1, true, 0, -20, -10},
        PositionCase{"insideLeftOnBottom", 1024, 1, 21, -1, true, 0, 20, 10},
        PositionCase{"leftThirdUp", 1024, 1, 31, -1, true, 0, 20, 266},
        PositionCase{"outsideRightThirdUp", 1024, 1, 34, -1, true, 0, 1043, 266},
        PositionCase{"secondColumnTopRow", 1024, 1, 52, -1, true, 0, 361, 778},
        PositionCase{"columnsFollowTheVisibleWidth", 1536, 1, 12, -1, true, 0, 532, -10},
        PositionCase{"rowsUseTheScaledHeight", 1024, 2, 22, -1, true, 0, 361, 20},
        PositionCase{"mirroredHangsBelowTheEdge", 1024, -1, 22, -1, true, 0, 361, -10},
        PositionCase{"outsideLeftOnTheEdge", 1024, 1, 101, -1, true, 0, -20, 10},
        PositionCase{"outsideRightOnTheEdge", 1024, 1, 103, -1, false, 0, 1044, 10},
        PositionCase{"topCentre", 1024, 1, 102, -1, true, 0, 512, 768},
        PositionCase{"topInTheOtherColumn", 1024, 1, 102, 22, true, 0, 361, 768},
        PositionCase{"belowInTheOtherColumn", 1024, 1, 104, 13, true, 0, 702, -10},
        PositionCase{"bottomCentre", 1024, 1, 105, -1, true, 0, 512, 0},
        PositionCase{"noCodeIsTheOrigin", 1024, 1, -1, -1, true, 0, 0, 0},
        PositionCase{"unknownColumnIsTheOrigin", 1024, 1, 15, -1, true, 0, 0, 0},
        PositionCase{"unknownCodeIsTheOrigin", 1024, 1, 60, -1, true, 0, 0, 0}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

} // namespace
