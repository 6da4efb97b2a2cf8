#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the menus: open the world choice, make and sign in a profile, and check
// the player's locks, the stored settings and the text the screen speaks.
void AddMenuScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
