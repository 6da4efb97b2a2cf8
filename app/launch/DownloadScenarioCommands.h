#pragma once

#include "app/scenario/ScenarioRunner.h"

namespace engine {
class Harness;
}

// The scenario command of the asset download, whose transfers run on their own thread in real time.
void AddDownloadScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);
