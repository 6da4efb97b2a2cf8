#pragma once

#include "app/scenario/ScenarioRunner.h"

namespace engine {
class Harness;
}

// The scenario commands of the bag code game and the chase: dragging bags into the safe and entering
// the code, steering the piece through the maze.
void AddBagAndMazeScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
