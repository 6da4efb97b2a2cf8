#pragma once

#include "app/scenario/ScenarioRunner.h"

namespace engine {
class Harness;
}

// The scenario commands of the detective games: dragging bags into the safe and entering the
// code, steering the piece through the maze.
void AddDetectiveScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
