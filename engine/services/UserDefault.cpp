#include "engine/services/UserDefault.h"

#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueXml.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootElement = "userDefault";

template <typename Number> bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

template <typename Number> std::string formatNumber(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

UserDefault::UserDefault() : m_filePath(FileUtils::getInstance().getWritablePath() + kFileName) {
    load();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    if (found->second == "true") {
        return true;
    }
    if (found->second == "false") {
        return false;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = m_values.find(key);
    int value = 0;
    return found != m_values.end() && parseNumber(found->second, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto found = m_values.find(key);
    float value = 0.0f;
    return found != m_values.end() && parseNumber(found->second, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) const {
    return m_values.count(key) > 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    m_values[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    m_values[key] = formatNumber(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    m_values[key] = formatNumber(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    m_values.erase(key);
}

bool UserDefault::flush() {
    const KeyValueXml::Entries entries(m_values.begin(), m_values.end());
    return KeyValueXml::write(m_filePath, kRootElement, entries);
}

void UserDefault::setFilePath(const std::string& path) {
    m_filePath = path;
    load();
}

void UserDefault::load() {
    m_values.clear();
    for (auto& [key, value] :
         KeyValueXml::read(m_filePath, kRootElement, "settings file", "using default settings")) {
        m_values[key] = std::move(value);
    }
}

} // namespace engine
