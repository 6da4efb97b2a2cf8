#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the story sequences: play a level's start or end animation as the level
// flow does, and wait until a given one runs.
void AddAnimationScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
