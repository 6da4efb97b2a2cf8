#pragma once

#include "app/scenario/ScenarioRunner.h"

#include <string>
#include <utility>

namespace engine {
class Harness;
}

// The built-in walk behind --tour: park story 0 from the intro through every screen of a level (a lost
// and a won drive included) to the next level, one screenshot per screen, named after its class.
class Tour {
public:
    explicit Tour(std::string folder) : m_folder(std::move(folder)) {}

    // The walk as scenario commands; `shot CLASS` saves the running screen as FOLDER/CLASS.png.
    static const char* script();

    // Adds `shot`; the folder is made when missing. Returns why it could not be made, else "".
    std::string addCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) const;

private:
    std::string m_folder;
};
