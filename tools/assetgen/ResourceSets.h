#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

// The three resource sets the game chooses from by frame height, and their content scale.
struct ResourceSet {
    const char* folder;
    double scale;
};

inline constexpr ResourceSet kResourceSets[] = {
    {"resources-phone", 320.0 / 768.0},
    {"resources-phonehd", 1.0},
    {"resources-tablethd", 2.0},
};

// Pixels for a design length in a set: rounded, and never below one pixel.
inline int pixelsFor(int designLength, double scale) {
    return std::max(1, static_cast<int>(std::lround(designLength * scale)));
}

} // namespace assetgen
