#pragma once

#include "content/records/ContentTypes.h"

#include <vector>

class PlayerProfileData;
class StoryData;

// What is being played: mode, difficulty, length, the story and the game line, and the players
// chosen for the next game.
struct GameSetup {
    explicit GameSetup(StoryData* selectedStory) : story(selectedStory) {}

    GameMode mode = -1;
    GameDifficulty difficulty = -1;
    GameLength length = -1;
    StoryData* story = nullptr;
    StoryData* game = nullptr;
    std::vector<PlayerProfileData*> players;
};
