#pragma once

#include <string>

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of a level's way to its drive: start a level of a line file beside the
// script at its loading screen, and wait on the task screen until the computer has brought the loco
// to the start. The scenes around a drive are installed into the scene router for the run.
void AddFlowScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                             const std::string& scriptFolder);
