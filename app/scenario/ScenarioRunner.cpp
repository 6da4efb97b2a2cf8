/*
 * Finds the handler for each parsed line by its first word, checks the argument count and calls
 * it, ending at the first failure. An empty result means the command held; other text is joined
 * with the line's number and wording into the outcome. The number parsers accept a word only when
 * all of it is a number.
 */
#include "app/scenario/ScenarioRunner.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace scenario {

// Adding a name a second time replaces the earlier command.
void ScenarioRunner::addCommand(const std::string& name, int minWords, int maxWords, Handler handler) {
    m_commands[name] = Command{minWords, maxWords, std::move(handler)};
}

ScenarioRunner::Outcome ScenarioRunner::run(const std::vector<ScenarioLine>& lines) const {
    for (const auto& line : lines) {
        auto failure = [&](std::string message) {
            return Outcome{false, line.number,
                           "line " + std::to_string(line.number) + " \"" + line.text +
                               "\": " + std::move(message)};
        };
        // front() needs at least one word, which parseScenario ensures by dropping blank lines.
        const auto found = m_commands.find(line.words.front());
        if (found == m_commands.end())
            return failure("unknown command");
        // The name does not count: a line of three words has two arguments. A negative maxWords
        // lifts the upper limit.
        const int arguments = static_cast<int>(line.words.size()) - 1;
        const Command& command = found->second;
        if (arguments < command.minWords || (command.maxWords >= 0 && arguments > command.maxWords))
            return failure("wrong number of arguments");
        CommandResult result = command.handler(line);
        if (!result.empty())
            return failure(std::move(result));
    }
    // A default Outcome is a pass, so an empty script passes too.
    return {};
}

bool parseNumber(const std::string& word, double& value) {
    char* end = nullptr;
    // strtod sets errno when a number is out of range but does not clear it, so an old error would
    // otherwise spoil a good word. "12x" fails because `end` stops at the x, and an empty word
    // because `end` does not move.
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    return errno == 0 && end != word.c_str() && *end == '\0';
}

// Base 10 only: "0x10" stops at the x and "1.5" at the point, so both fail. `value` is overwritten
// even then.
bool parseInteger(const std::string& word, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 10);
    return errno == 0 && end != word.c_str() && *end == '\0';
}

} // namespace scenario
