#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// Positions of equal buttons in rows: each row centred on the centre's x, `gap` between buttons
// and between rows, the block of rows centred on the centre's y, first row on top.
class CentredRows {
public:
    // The row sizes for n buttons, at most perRow in each, the full rows first.
    static std::vector<int> Split(int count, int perRow);
    static std::vector<engine::Vec2> Positions(const std::vector<int>& rows, const engine::Size& button,
                                               float gap, const engine::Vec2& centre);
};
