#pragma once

#include "app/scenario/ScenarioScript.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scenario {

// What a command reports back: empty when it held, else why it failed.
using CommandResult = std::string;

// Runs scenario lines against a table of commands. Each subsystem adds its own commands (the engine's
// taps and scenes, the link's connection waits, the driving controls), so the runner knows no game.
class ScenarioRunner {
public:
    using Handler = std::function<CommandResult(const ScenarioLine&)>;

    // minWords and maxWords count the arguments after the command name; maxWords -1 = any number.
    void addCommand(const std::string& name, int minWords, int maxWords, Handler handler);
    bool hasCommand(const std::string& name) const { return m_commands.count(name) != 0; }

    struct Outcome {
        bool passed = true;
        int failedLine = 0;
        std::string message;
    };
    // Stops at the first command that fails or is unknown.
    Outcome run(const std::vector<ScenarioLine>& lines) const;

private:
    struct Command {
        int minWords;
        int maxWords;
        Handler handler;
    };
    std::map<std::string, Command> m_commands;
};

// Argument helpers for command handlers: false when the word is not a number.
bool parseNumber(const std::string& word, double& value);
bool parseInteger(const std::string& word, long& value);

} // namespace scenario
