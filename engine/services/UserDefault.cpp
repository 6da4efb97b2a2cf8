/*
 * Holds every setting as text in one map and converts to and from bool, int and float only in the
 * getters and setters. All access goes through values() or editableValues(), which load the file
 * the first time, so const getters may fill the mutable map. Setters and deleteValueForKey()
 * change memory alone; nothing reaches the file until flush() writes the whole map. A value that
 * is absent or does not parse as the requested type gives the caller's default.
 */
#include "engine/services/UserDefault.h"

#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueXml.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootElement = "userDefault";

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12px" leaves ptr short of end and fails, as do an empty text, a leading space and an
// out-of-range value.
template <typename Number> bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

template <typename Number> std::string formatNumber(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end it returns sets the length. For a float it
    // picks the shortest text that parses back to the same value.
    return std::string(buffer, result.ptr);
}

} // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

// Read on first use: a game started with another data folder points the store there first and
// never touches (or keeps aside) the default folder's file.
UserDefault::UserDefault() : m_filePath(FileUtils::getInstance().getWritablePath() + kFileName) {}

const std::map<std::string, std::string>& UserDefault::values() const {
    if (!m_loaded) {
        load();
    }
    return m_values;
}

std::map<std::string, std::string>& UserDefault::editableValues() {
    // Loading has to come first: a value set before the load would be lost when load() clears the
    // map.
    values();
    return m_values;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values().find(key);
    if (found == values().end()) {
        return defaultValue;
    }
    if (found->second == "true") {
        return true;
    }
    if (found->second == "false") {
        return false;
    }
    // Other text, such as "1" or "TRUE", counts as unset rather than as false.
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values().find(key);
    int value = 0;
    // Text of another type falls back too: "3.5" read as an integer stops at the point and gives
    // defaultValue.
    return found != values().end() && parseNumber(found->second, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto found = values().find(key);
    float value = 0.0f;
    return found != values().end() && parseNumber(found->second, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto found = values().find(key);
    return found != values().end() ? found->second : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) const {
    return values().count(key) > 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    editableValues()[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    editableValues()[key] = formatNumber(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    editableValues()[key] = formatNumber(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    editableValues()[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    editableValues().erase(key);
}

bool UserDefault::flush() {
    // Going through values() means a flush before any other access writes back what the file held,
    // not an empty map.
    const KeyValueXml::Entries entries(values().begin(), values().end());
    return KeyValueXml::write(m_filePath, kRootElement, entries);
}

void UserDefault::setFilePath(const std::string& path) {
    m_filePath = path;
    // Loads at once and replaces the map, so changes not yet flushed to the former file are
    // dropped.
    load();
}

void UserDefault::load() const {
    // Set whatever the read returns, so a file without entries is not read again on each access.
    m_loaded = true;
    m_values.clear();
    for (auto& [key, value] :
         KeyValueXml::read(m_filePath, kRootElement, "settings", "using default settings")) {
        m_values[key] = std::move(value);
    }
}

} // namespace engine
