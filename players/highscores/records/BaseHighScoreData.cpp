/*
 * Fills one result from the child elements of its XML row and can print it to the console.
 */
#include "players/highscores/records/BaseHighScoreData.h"

#include <iostream>

void BaseHighScoreData::Print() {
    std::cout << "Highscore " << highscore_id << " player " << player_id << " loco " << locoType
              << " difficulty " << difficulty << " points " << points << " date " << date << std::endl;
}

// The names match those saveNewHighScore writes. An unknown name is ignored, and a field whose
// element is absent keeps its default, such as 0 points.
void BaseHighScoreData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    const std::string text = ElementText(child);
    if (name == "highscore_id") {
        highscore_id = StringToInt(text);
    } else if (name == "player_id") {
        player_id = text;
    } else if (name == "locoType") {
        locoType = StringToInt(text);
    } else if (name == "difficulty") {
        difficulty = StringToInt(text);
    } else if (name == "points") {
        points = StringToInt(text);
    } else if (name == "date") {
        date = text;
    }
}
