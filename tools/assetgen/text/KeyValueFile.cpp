/*
 * Reads "key = value" lines into a list of entries and stops at the first bad line. load only
 * fetches the bytes and passes them to parse, which does all the checking. Entries read before an
 * error stay in the list, so callers must heed the result.
 */
#include "tools/assetgen/text/KeyValueFile.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace assetgen {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

bool KeyValueFile::load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parse(content.str(), path.string(), error);
}

bool KeyValueFile::parse(const std::string& content, const std::string& sourceName, std::string& error) {
    m_entries.clear();
    std::unordered_set<std::string> seen;
    std::istringstream lines(content);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Trimming comes first, so indented '#' lines count as comments and the '\r' of Windows
        // line ends vanishes.
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        // The first separator counts: "a = b = c" has the value "b = c". As the line is already
        // trimmed, "key = " has lost its last blank and is refused.
        const auto separator = text.find(" = ");
        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        if (separator == std::string::npos) {
            error = where + "expected \"key = value\"";
            return false;
        }
        Entry entry{trimmed(text.substr(0, separator)), trimmed(text.substr(separator + 3)), number};
        if (entry.key.empty()) {
            error = where + "empty key";
            return false;
        }
        if (!seen.insert(entry.key).second) {
            error = where + "key \"" + entry.key + "\" given twice";
            return false;
        }
        m_entries.push_back(std::move(entry));
    }
    return true;
}

// The pointer goes into m_entries, so the next load or parse makes it invalid.
const KeyValueFile::Entry* KeyValueFile::find(const std::string& key) const {
    for (const auto& entry : m_entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

} // namespace assetgen
