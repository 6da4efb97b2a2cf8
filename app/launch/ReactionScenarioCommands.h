#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the reaction game: work the button panel, wait for and check its tasks
// and stars, and play it as a child who answers every task.
void AddReactionScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
