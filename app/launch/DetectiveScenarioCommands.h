#pragma once

namespace engine {
class Harness;
}
namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the detective games: the deduction game's stations, questions,
// accusations, hearts and notepad, and the shell game's questions and odds.
void AddDetectiveScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
