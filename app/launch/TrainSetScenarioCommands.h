#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the built-in train set's panel: what it shows against what the station
// knows, and how it is shown.
void AddTrainSetScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
