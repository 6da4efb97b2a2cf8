/*
 * Holds key and value pairs in a vector, which keeps their order, and leaves loading and saving to
 * KeyValueXml. Look-ups and changes by key go through find(), a linear search that suits short
 * lists. New pairs enter through setValue(), which keeps each key unique.
 */
#include "engine/services/DictionaryFile.h"

#include "engine/services/KeyValueXml.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kRootElement = "dictionary";

} // namespace

DictionaryFile DictionaryFile::read(const std::string& path) {
    DictionaryFile dictionary;
    for (auto& [key, value] : KeyValueXml::read(path, kRootElement, "dictionary", "using an empty list")) {
        // Going through setValue() merges repeated keys: a=1, b=2, a=3 in the file becomes a=3,
        // b=2.
        dictionary.setValue(key, value);
    }
    return dictionary;
}

bool DictionaryFile::hasKey(const std::string& key) const {
    return find(key) != m_entries.end();
}

// nullopt means the key is absent; a key stored with an empty value returns an empty string.
std::optional<std::string> DictionaryFile::getValue(const std::string& key) const {
    const auto found = find(key);
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

void DictionaryFile::setValue(const std::string& key, const std::string& value) {
    const auto found = find(key);
    if (found == m_entries.end()) {
        m_entries.emplace_back(key, value);
    } else {
        found->second = value;
    }
}

bool DictionaryFile::removeKey(const std::string& key) {
    const auto found = find(key);
    if (found == m_entries.end()) {
        return false;
    }
    // Later entries move up one place, so the order holds, but iterators and references into
    // getEntries() from here on become invalid.
    m_entries.erase(found);
    return true;
}

bool DictionaryFile::write(const std::string& path) const {
    return KeyValueXml::write(path, kRootElement, m_entries);
}

std::vector<DictionaryFile::Entry>::iterator DictionaryFile::find(const std::string& key) {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry& entry) { return entry.first == key; });
}

std::vector<DictionaryFile::Entry>::const_iterator DictionaryFile::find(const std::string& key) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry& entry) { return entry.first == key; });
}

} // namespace engine
