#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the single games: the balancing self-check's answer and the rows of the
// ranking table on screen.
void AddSingleGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
