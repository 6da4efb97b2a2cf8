#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of what a parent does: press the stop keys, hold a button, clear a text
// field, look for a node by name, and watch the speed steps the built-in station is told.
void AddParentsScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
