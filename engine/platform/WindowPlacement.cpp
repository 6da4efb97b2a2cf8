#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowPlacement::Area WindowPlacement::place(int requestedWidth, int requestedHeight, const Area& usable,
                                             const Borders& borders) {
    const int roomWidth = usable.width - borders.left - borders.right;
    const int roomHeight = usable.height - borders.top - borders.bottom;
    if (roomWidth <= 0 || roomHeight <= 0 || requestedWidth <= 0 || requestedHeight <= 0) {
        return {usable.x, usable.y, requestedWidth, requestedHeight};
    }
    const double shrink = std::min({1.0, static_cast<double>(roomWidth) / requestedWidth,
                                    static_cast<double>(roomHeight) / requestedHeight});
    // Rounded down, so that a shrunk window never pokes out by a rounding pixel; the epsilon keeps a
    // side that fits exactly from losing one to the division.
    constexpr double kEpsilon = 1e-9;
    const int width =
        std::clamp(static_cast<int>(std::floor(requestedWidth * shrink + kEpsilon)), 1, roomWidth);
    const int height =
        std::clamp(static_cast<int>(std::floor(requestedHeight * shrink + kEpsilon)), 1, roomHeight);
    const int outerWidth = width + borders.left + borders.right;
    const int outerHeight = height + borders.top + borders.bottom;
    return {usable.x + (usable.width - outerWidth) / 2 + borders.left,
            usable.y + (usable.height - outerHeight) / 2 + borders.top, width, height};
}

} // namespace engine
