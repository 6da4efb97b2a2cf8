#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A perfect maze on a square grid (exactly one way between any two cells), the same for the same seed.
// The entrance is in the left wall of the middle row, the exit in the right wall of exitRow().
class Maze {
public:
    Maze(int cells, uint32_t seed);

    int cells() const { return m_cells; }
    int exitRow() const { return m_exitRow; }
    int entranceRow() const { return m_cells / 2; }
    bool wallRight(int column, int row) const { return m_right[index(column, row)]; }
    bool wallBelow(int column, int row) const { return m_below[index(column, row)]; }

    // SVG rectangles for every wall of a size x size picture, filled with the given colour.
    std::string wallsMarkup(double size, const std::string& colour) const;
    double wallThickness(double size) const;

private:
    size_t index(int column, int row) const { return static_cast<size_t>(row * m_cells + column); }

    int m_cells;
    int m_exitRow = 0;
    std::vector<bool> m_right;
    std::vector<bool> m_below;
};

} // namespace assetgen
