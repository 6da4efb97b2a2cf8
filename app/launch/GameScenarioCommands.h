#pragma once

#include "app/scenario/ScenarioRunner.h"

#include <functional>
#include <string>

namespace engine {
class Harness;
}

// The scenario commands of the whole game: frames and time, taps and drags, scenes, texts,
// screenshots, settings and the link's connection state.
void AddGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness);

// Steps frames until done() holds or the seconds (a script word) of virtual time are used up; then
// failure() says why the command failed.
scenario::CommandResult waitFor(engine::Harness& harness, const std::string& seconds,
                                const std::function<bool()>& done,
                                const std::function<std::string()>& failure);
