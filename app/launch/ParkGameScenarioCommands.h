#pragma once

#include <string>

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the games outside the stories and of the memory game: set up a game as
// the game menus do and start it, and check the memory game's pairs and the turns of the player
// whose go it is. Line files that are not in the catalogue are read relative to scriptFolder.
void AddParkGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                                 const std::string& scriptFolder);
