#pragma once

#include <string>

class LevelData;
class StoryData;

// Which ranking table a game line shows and writes, and the recording of a single player's game.
class HighscoreTables {
public:
    // The game line of the running setup (the line a single game is played on), else its story.
    static StoryData* CurrentGameLine();
    // The balancing task played on a line: the first picture of its first level's balancing state.
    static std::string BalancingTaskOfLine(const StoryData& line);
    // The table of the game just played, by its difficulty, length and task.
    static std::string TableOfGamePlayed(const StoryData& line);
    // The table chosen in the ranking menus.
    static std::string TableOfRankingChoice(const StoryData& line);
    // Saves the current player's result of the game on the level's line; true when it was a new
    // high score and the ranking with the new row has replaced the running scene.
    static bool RecordSinglePlayerHighscore(LevelData* level);
};
