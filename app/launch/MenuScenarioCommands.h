#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the menus: open the world choice, make and sign in a profile, and check
// the player's locks and the stored settings.
void AddMenuScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
