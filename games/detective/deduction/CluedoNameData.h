#pragma once

#include "engine/base/Geometry.h"

#include <string>

// One name of a deduction puzzle: a person, or a place when the level marks it so.
class CluedoNameData {
public:
    static constexpr const char* kPlaceImage = "HouseIcon.png";
    static constexpr const char* kPersonImage = "UserIcon.png";

    CluedoNameData() = default;
    CluedoNameData(std::string text, bool location) : name(std::move(text)), isLocation(location) {}

    // The icon that stands for the name; it is tinted with the name's colour.
    std::string GetImageName() const { return isLocation ? kPlaceImage : kPersonImage; }

    std::string name;
    bool isLocation = false;
    engine::Color3B colour = engine::Color3B::WHITE;
    // Place in the level's name list; -1 for names beyond the seven that get a colour.
    int index = -1;
};
