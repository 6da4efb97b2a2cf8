#pragma once

#include "content/records/XMLObject.h"

#include <string>

// One result of a ranking table: who drove which loco at which difficulty, the points and the day.
class BaseHighScoreData : public XMLObject {
public:
    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    int highscore_id = 0;
    std::string player_id;
    int locoType = 0;
    GameDifficulty difficulty = 0;
    int points = 0;
    std::string date;
};
