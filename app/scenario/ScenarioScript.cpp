/*
 * Turns script text into numbered lines split into words, without comments and blank lines.
 * Loading a file only fetches its text and hands it to the parser. The trimmed text is kept beside
 * the words, so that a caption's spacing, lost in the splitting, can be recovered later.
 */
#include "app/scenario/ScenarioScript.h"

#include <fstream>
#include <sstream>

namespace scenario {

namespace {

std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

} // namespace

std::string ScenarioLine::rest(size_t firstWord) const {
    // Re-find the word in the original text so inner spacing of captions survives.
    size_t pos = 0;
    // Searching onward from the last match keeps repeated words apart: for "say a  a b", rest(2)
    // skips "say" and the first "a" and returns "a b". A firstWord past the last word gives an
    // empty string.
    for (size_t i = 0; i < firstWord && i < words.size(); ++i) {
        pos = text.find(words[i], pos);
        if (pos == std::string::npos)
            return {};
        pos += words[i].size();
    }
    return trim(text.substr(std::min(pos, text.size())));
}

std::vector<ScenarioLine> parseScenario(const std::string& content) {
    std::vector<ScenarioLine> lines;
    std::istringstream in(content);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts skipped lines as well, so the number in a failure message matches the script.
        ++number;
        // A `#` cuts the line wherever it stands, even inside a word or caption.
        const auto hash = raw.find('#');
        const std::string text = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (text.empty())
            continue;
        ScenarioLine line;
        line.number = number;
        line.text = text;
        std::istringstream words(text);
        for (std::string word; words >> word;)
            line.words.push_back(word);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::vector<ScenarioLine>> loadScenarioFile(const std::string& path, std::string& error) {
    // Binary mode leaves the line ends as they are; the "\r" of a Windows line end is removed by
    // trim.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read scenario script " + path;
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return parseScenario(content.str());
}

} // namespace scenario
