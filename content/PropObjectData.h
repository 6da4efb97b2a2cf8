#pragma once

#include <string>

// One kind of object drifting past while driving, with its share of the draws.
struct PropObjectData {
    std::string image;
    int spawnPropability = 1;
    // Upper end of this prop's range in [0, 1], filled by StoryData::CalculatePropSpawnPropabilities.
    float cumulativePropability = 0.0f;
};
