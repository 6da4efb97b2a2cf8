#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scenario {

// One command line of a scenario script, split into words; `rest(i)` gives the text from word i on,
// so commands such as `expect-text` can take a caption with spaces.
struct ScenarioLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;

    std::string rest(size_t firstWord) const;
};

// Reads a script: one command per line, `#` starts a comment, blank lines are skipped.
std::vector<ScenarioLine> parseScenario(const std::string& content);
std::optional<std::vector<ScenarioLine>> loadScenarioFile(const std::string& path, std::string& error);

} // namespace scenario
