#pragma once

#include <string>

// One kind of bag: its colour and how many of it there are. In a code every entry counts one.
class BagData {
public:
    BagData() = default;
    BagData(std::string colourName, int bagCount) : colour(std::move(colourName)), count(bagCount) {}

    std::string ImageName() const { return "bag_" + colour + ".png"; }

    std::string colour;
    int count = 1;
};
