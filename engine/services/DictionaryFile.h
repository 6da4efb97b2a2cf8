#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A key -> value list kept in a small XML file, in the order of the file: the game lists the
// entries as they were added. Reading a missing or unreadable file gives an empty list; writing
// replaces the whole file atomically.
class DictionaryFile {
public:
    using Entry = std::pair<std::string, std::string>;

    // Missing file: empty, silently. Empty file: empty, with one message naming it. Unreadable or
    // malformed file: empty, kept aside as "<path>.damaged" (XmlDataFile), with one message.
    static DictionaryFile read(const std::string& path);

    const std::vector<Entry>& getEntries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    bool hasKey(const std::string& key) const;
    std::optional<std::string> getValue(const std::string& key) const;

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    void setValue(const std::string& key, const std::string& value);
    // False when the key was not there.
    bool removeKey(const std::string& key);

    // False, with a message on stderr, when the file cannot be written.
    bool write(const std::string& path) const;

private:
    std::vector<Entry>::iterator find(const std::string& key);
    std::vector<Entry>::const_iterator find(const std::string& key) const;

    std::vector<Entry> m_entries;
};

} // namespace engine
