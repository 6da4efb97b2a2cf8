/*
 * Lays out equal buttons as a centred block: Split cuts a count into row sizes and Positions turns
 * these into button centres, row by row from the top and left to right.
 */
#include "players/CentredRows.h"

#include <algorithm>

std::vector<int> CentredRows::Split(int count, int perRow) {
    std::vector<int> rows;
    // 7 buttons at 3 per row give 3, 3, 1. A perRow of zero or less would never end the loop, so
    // it gives no rows.
    for (int left = count; left > 0 && perRow > 0; left -= perRow) {
        rows.push_back(std::min(left, perRow));
    }
    return rows;
}

std::vector<engine::Vec2> CentredRows::Positions(const std::vector<int>& rows, const engine::Size& button,
                                                 float gap, const engine::Vec2& centre) {
    std::vector<engine::Vec2> positions;
    const float rowCount = static_cast<float>(rows.size());
    const float blockHeight = rowCount * button.height + (rowCount - 1.0f) * gap;
    // Two rows of height 100 with gap 20 make a block of 220, so the rows lie 60 above and 60
    // below the centre.
    float y = centre.y + blockHeight / 2.0f - button.height / 2.0f;
    for (int inRow : rows) {
        const float rowWidth = static_cast<float>(inRow) * button.width + static_cast<float>(inRow - 1) * gap;
        float x = centre.x - rowWidth / 2.0f + button.width / 2.0f;
        for (int i = 0; i < inRow; ++i) {
            positions.emplace_back(x, y);
            x += button.width + gap;
        }
        y -= button.height + gap;
    }
    return positions;
}
