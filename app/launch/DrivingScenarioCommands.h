#pragma once

#include <string>

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the driving screen: open a drive, move the lever and the switch, wait
// for detectors and speed, check the result and the commands the station received, and upset the
// built-in station. Line files that are not in the catalogue are read relative to scriptFolder.
void AddDrivingScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                                const std::string& scriptFolder);
