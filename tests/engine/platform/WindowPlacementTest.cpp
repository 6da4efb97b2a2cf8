/*
 * Checks the placement arithmetic against a table of screens, sizes and frame borders, without
 * opening a window. The coordinates returned are those of the window's content; the frame lies
 * outside them.
 */
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

using engine::WindowPlacement;

namespace {

struct PlacementCase {
    const char* name;
    int width;
    int height;
    WindowPlacement::Area usable;
    WindowPlacement::Borders borders;
    WindowPlacement::Area placed;
};

// A window never opens larger than the usable area (so its buttons can be reached), keeps the shape
// it was asked for, and sits in the middle of that area, the frame included.
TEST(WindowPlacement, ShrinksToTheUsableAreaKeepingTheShapeAndCentres) {
    // The last case in numbers: borders of 30 above and 2 elsewhere leave 1362 x 736 of 1366 x
    // 768. Height is the tighter limit, which makes the width 2048 * 736 / 1536 = 981. The width
    // left over, 381, is halved to 190 and the left border added: x is 192.
    const PlacementCase cases[] = {
        {"fits as asked", 1024, 768, {0, 0, 1920, 1080}, {}, {448, 156, 1024, 768}},
        {"2048x1536 on a 1366x768 laptop", 2048, 1536, {0, 0, 1366, 768}, {}, {171, 0, 1024, 768}},
        {"too wide only", 2560, 800, {0, 0, 1280, 1024}, {}, {0, 312, 1280, 400}},
        {"a panel at the top", 1024, 768, {0, 32, 1366, 736}, {}, {192, 32, 981, 736}},
        {"a second screen to the right", 800, 600, {1920, 0, 1280, 1024}, {}, {2160, 212, 800, 600}},
        {"the frame counts too", 2048, 1536, {0, 0, 1366, 768}, {30, 2, 2, 2}, {192, 30, 981, 736}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement::Area placed = WindowPlacement::place(c.width, c.height, c.usable, c.borders);
        EXPECT_EQ(placed.x, c.placed.x);
        EXPECT_EQ(placed.y, c.placed.y);
        EXPECT_EQ(placed.width, c.placed.width);
        EXPECT_EQ(placed.height, c.placed.height);
        // Apart from the exact numbers, the outer edges of the frame must stay inside the usable
        // area.
        EXPECT_GE(placed.x - c.borders.left, c.usable.x);
        EXPECT_GE(placed.y - c.borders.top, c.usable.y);
        EXPECT_LE(placed.x + placed.width + c.borders.right, c.usable.x + c.usable.width);
        EXPECT_LE(placed.y + placed.height + c.borders.bottom, c.usable.y + c.usable.height);
    }
}

TEST(WindowPlacement, AnUnknownUsableAreaKeepsTheSizeAsked) {
    // Scaling to an area of zero size would shrink the window to nothing, so such an area sets no
    // limit.
    const WindowPlacement::Area placed = WindowPlacement::place(2048, 1536, {0, 0, 0, 0}, {});
    EXPECT_EQ(placed.width, 2048);
    EXPECT_EQ(placed.height, 1536);
}

} // namespace
