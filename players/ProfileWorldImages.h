#pragma once

#include <string>

// The pictures of the profile screens that follow the current world: the story chosen in the game
// state, else the one chosen last on this device, else the catalogue's first line; the park's
// boxes when the catalogue is empty.
class ProfileWorldImages {
public:
    static std::string Background();
    static std::string NameBox();
    static std::string ProfileBox();
    static std::string EditButton();
};
