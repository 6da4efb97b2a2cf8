#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the whole game: frames and time, taps and drags, scenes, texts,
// screenshots, settings and the link's connection state.
void AddGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
