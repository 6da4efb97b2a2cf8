#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The plain source format of texts, sound recipes and narration lists: one "key = value" a line,
// blank lines and lines starting with '#' ignored. Entries keep file order; a repeated key is an error.
class KeyValueFile {
public:
    struct Entry {
        std::string key;
        std::string value;
        int line = 0;
    };

    // Reads and parses path; on failure returns false and fills error with "file:line: why".
    bool load(const std::filesystem::path& path, std::string& error);
    bool parse(const std::string& content, const std::string& sourceName, std::string& error);

    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* find(const std::string& key) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace assetgen
