/*
 * Checks the maze builder through its grid of cells and walls, without drawing anything. One
 * helper floods the grid from the entrance and counts the cells it reaches, the other counts the
 * openings between neighbours; together they prove that a maze is connected and free of loops.
 * Further tests cover repeatability by seed and the entrance row.
 */
#include "tools/assetgen/Maze.h"

#include <gtest/gtest.h>
#include <queue>

namespace assetgen {
namespace {

// Cells reachable from the entrance cell through open walls.
int reachableCells(const Maze& maze) {
    const int n = maze.cells();
    std::vector<bool> seen(static_cast<size_t>(n * n), false);
    std::queue<std::pair<int, int>> open;
    open.push({0, maze.entranceRow()});
    seen[static_cast<size_t>(maze.entranceRow() * n)] = true;
    int count = 0;
    // Marks a cell as it is queued, so that none is counted twice.
    auto visit = [&](int c, int r) {
        if (!seen[static_cast<size_t>(r * n + c)]) {
            seen[static_cast<size_t>(r * n + c)] = true;
            open.push({c, r});
        }
    };
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop();
        ++count;
        if (c + 1 < n && !maze.wallRight(c, r))
            visit(c + 1, r);
        // A wall is stored with the cell to its left or above it, so looking left or up asks the
        // neighbour.
        if (c > 0 && !maze.wallRight(c - 1, r))
            visit(c - 1, r);
        if (r + 1 < n && !maze.wallBelow(c, r))
            visit(c, r + 1);
        if (r > 0 && !maze.wallBelow(c, r - 1))
            visit(c, r - 1);
    }
    return count;
}

int openWalls(const Maze& maze) {
    int open = 0;
    // Each inner wall is looked at once, from its left or upper cell; the outer border is left
    // out.
    for (int r = 0; r < maze.cells(); ++r)
        for (int c = 0; c < maze.cells(); ++c)
            open += (c + 1 < maze.cells() && !maze.wallRight(c, r)) +
                    (r + 1 < maze.cells() && !maze.wallBelow(c, r));
    return open;
}

class MazeSizes : public testing::TestWithParam<int> {};

// A perfect maze: every cell reachable and exactly cells-1 open walls, so there are no loops.
TEST_P(MazeSizes, EveryCellIsReachableByExactlyOneWay) {
    for (uint32_t seed = 0; seed < 20; ++seed) {
        const Maze maze(GetParam(), seed);
        // With 5 cells a side, 25 cells must be reached through 24 openings; one more would close
        // a loop.
        EXPECT_EQ(reachableCells(maze), GetParam() * GetParam()) << "seed " << seed;
        EXPECT_EQ(openWalls(maze), GetParam() * GetParam() - 1) << "seed " << seed;
        EXPECT_GE(maze.exitRow(), 0);
        EXPECT_LT(maze.exitRow(), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MazeSizes, testing::Values(5, 7, 9));

TEST(Maze, SameSeedSameMazeOtherSeedOtherMaze) {
    // Comparing the markup covers the whole wall pattern at once.
    EXPECT_EQ(Maze(7, 42).wallsMarkup(512, "#000000"), Maze(7, 42).wallsMarkup(512, "#000000"));
    EXPECT_NE(Maze(7, 42).wallsMarkup(512, "#000000"), Maze(7, 43).wallsMarkup(512, "#000000"));
}

TEST(Maze, EntranceIsTheMiddleRow) {
    EXPECT_EQ(Maze(5, 1).entranceRow(), 2);
    EXPECT_EQ(Maze(9, 1).entranceRow(), 4);
}

} // namespace
} // namespace assetgen
