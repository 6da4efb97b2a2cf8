/*
 * Carves a maze by a depth-first walk and draws it as SVG rectangles. The constructor starts with
 * all walls standing and removes one for each newly reached cell, which leaves exactly one way
 * between any two cells. wallsMarkup then draws the walls that remain, leaving gaps in the border
 * for the entrance and the exit.
 */
#include "tools/assetgen/Maze.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace assetgen {

// At least two cells per side are used. m_cells is declared before the wall vectors, so it is set
// when their sizes are computed.
Maze::Maze(int cells, uint32_t seed)
    : m_cells(std::max(cells, 2)), m_right(static_cast<size_t>(m_cells * m_cells), true),
      m_below(static_cast<size_t>(m_cells * m_cells), true) {
    // mt19937 is fully specified, and taking the modulo ourselves keeps the mazes identical everywhere.
    std::mt19937 random(seed);
    std::vector<bool> visited(static_cast<size_t>(m_cells * m_cells), false);
    std::vector<std::pair<int, int>> stack{{0, entranceRow()}};
    visited[index(0, entranceRow())] = true;
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        std::vector<std::pair<int, int>> open;
        // The order of these steps decides which neighbour a random number selects, so changing it
        // changes the maze of every seed.
        const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& [dc, dr] : steps) {
            const int nc = c + dc, nr = r + dr;
            if (nc >= 0 && nr >= 0 && nc < m_cells && nr < m_cells && !visited[index(nc, nr)])
                open.push_back({nc, nr});
        }
        // A dead end: step back until a cell with an unvisited neighbour is on top.
        if (open.empty()) {
            stack.pop_back();
            continue;
        }
        const auto [nc, nr] = open[random() % open.size()];
        // A wall belongs to the cell on its left or above it, hence the smaller coordinate.
        if (nc != c)
            m_right[index(std::min(c, nc), r)] = false;
        else
            m_below[index(c, std::min(r, nr))] = false;
        visited[index(nc, nr)] = true;
        stack.push_back({nc, nr});
    }
    m_exitRow = static_cast<int>(random() % static_cast<unsigned>(m_cells));
}

double Maze::wallThickness(double size) const {
    // With 10 cells, a size of 800 gives 12.8, while 300 would give 4.8 and is raised to 6.
    return std::max(6.0, size / m_cells * 0.16);
}

std::string Maze::wallsMarkup(double size, const std::string& colour) const {
    const double t = wallThickness(size);
    // Walls are centred on grid lines that start half a thickness inside the picture. For size
    // 300, 10 cells and thickness 6, a cell is 29.4 wide and the first inner wall spans 29.4 to
    // 35.4.
    const double cell = (size - t) / m_cells;
    const double o = t / 2;
    std::ostringstream svg;
    auto rect = [&](double x, double y, double w, double h) {
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
            << "\" fill=\"" << colour << "\"/>\n";
    };
    rect(0, 0, size, t);        // top border
    rect(0, size - t, size, t); // bottom border
    for (int r = 0; r < m_cells; ++r) {
        const double y = o + r * cell;
        if (r != entranceRow())
            rect(0, y - o, t, cell + t);
        if (r != m_exitRow)
            rect(size - t, y - o, t, cell + t);
        for (int c = 0; c < m_cells; ++c) {
            const double x = o + c * cell;
            // Segments are one thickness longer than a cell so that corners close. The last column
            // is left out because its right wall is the border drawn above.
            if (c + 1 < m_cells && wallRight(c, r))
                rect(x + cell - o, y - o, t, cell + t);
            if (r + 1 < m_cells && wallBelow(c, r))
                rect(x - o, y + cell - o, cell + t, t);
        }
    }
    return svg.str();
}

} // namespace assetgen
