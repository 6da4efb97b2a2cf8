#include "engine/services/UserDefault.h"

#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <charconv>
#include <iostream>

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootElement = "userDefault";
constexpr const char* kEntryElement = "entry";
constexpr const char* kKeyAttribute = "key";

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
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootElement);
    document.InsertEndChild(root);
    for (const auto& [key, value] : m_values) {
        tinyxml2::XMLElement* entry = document.NewElement(kEntryElement);
        entry->SetAttribute(kKeyAttribute, key.c_str());
        entry->SetText(value.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    const std::string content(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    return FileUtils::getInstance().writeStringToFileAtomically(content, m_filePath);
}

void UserDefault::setFilePath(const std::string& path) {
    m_filePath = path;
    load();
}

void UserDefault::load() {
    m_values.clear();
    if (!FileUtils::getInstance().isAbsoluteFileExist(m_filePath)) {
        return;
    }
    const std::optional<std::string> content = FileUtils::getInstance().getStringFromFile(m_filePath);
    tinyxml2::XMLDocument document;
    if (!content || document.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        std::cerr << "UserDefault: settings file \"" << m_filePath << "\" is unreadable or not valid XML ("
                  << (content ? document.ErrorStr() : "cannot read") << "); using default settings\n";
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != kRootElement) {
        std::cerr << "UserDefault: settings file \"" << m_filePath << "\" has no <" << kRootElement
                  << "> root; using default settings\n";
        return;
    }
    int skipped = 0;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry;
         entry = entry->NextSiblingElement(kEntryElement)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (!key) {
            ++skipped;
            continue;
        }
        const char* text = entry->GetText();
        m_values[key] = text ? text : "";
    }
    if (skipped > 0) {
        std::cerr << "UserDefault: settings file \"" << m_filePath << "\": " << skipped
                  << " entries without a key were ignored\n";
    }
}

} // namespace engine
