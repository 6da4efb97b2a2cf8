#pragma once

#include <string>

class StoryData;

// The pictures of the profile screens that follow the current world (the story chosen in the game
// state); the park's pictures while no story has been chosen yet.
class ProfileWorldImages {
public:
    static std::string Background();
    static std::string NameBox();
    static std::string ProfileBox();
    static std::string EditButton();

private:
    // The chosen story, or the park's built-in values.
    static const StoryData& World();
};
