/*
 * Keeps the game's texts in one table by key and returns them in the current language. The single
 * instance loads two files and notes the device language at construction; the supported languages
 * are added separately, and GetCurrentLanguage picks from them at each lookup. Unknown keys and
 * patterns that do not fit their values still give a text to show.
 */
#include "content/Localization.h"

#include "content/XMLFileReader.h"
#include "engine/services/DeviceLanguage.h"

#include <tinyxml2.h>

#include <cctype>
#include <iostream>
#include <sstream>

Localization* Localization::Instance() {
    static Localization instance;
    return &instance;
}

Localization::Localization() : m_deviceLanguage(engine::DeviceLanguage::getCurrentLanguage()) {
    LoadFile("localization.xml");
    LoadFile("audiotimestamps.xml");
}

void Localization::LoadFile(const std::string& fileName) {
    tinyxml2::XMLDocument document;
    if (!XMLFileReader::Read(fileName, document)) {
        return;
    }
    for (tinyxml2::XMLElement* node = document.RootElement()->FirstChildElement(); node != nullptr;
         node = node->NextSiblingElement()) {
        if (std::string(node->Name()) != "node") {
            continue;
        }
        std::unique_ptr<LocalizationNodeData> entry = LocalizationNodeData::create(node);
        std::string key = entry->key;
        // A key that occurs again replaces the earlier entry, also across files, so
        // audiotimestamps.xml wins over localization.xml.
        m_entries[key] = std::move(entry);
    }
}

const LocalizationNodeData* Localization::GetEntry(const std::string& key) const {
    auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

// An unknown key comes back in capitals, so more_tasks shows as MORE_TASKS.
std::string Localization::Localize(std::string key) const {
    const LocalizationNodeData* entry = GetEntry(key);
    if (entry == nullptr) {
        return GetUpperString(std::move(key));
    }
    return entry->ValueForLanguage(GetCurrentLanguage());
}

// Replaces each %s by the next argument and %% by a percent sign: "%s of %s, 50%%" with 3 and 5
// gives "3 of 5, 50%". The counts must match exactly. On failure filled is left untouched, so the
// caller can try another pattern.
bool Localization::FillTextConversions(const std::string& pattern, const std::vector<std::string>& arguments,
                                       std::string& filled) {
    std::string text;
    std::size_t used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        // Fails for a percent sign at the very end, one followed by another character, and a %s
        // with no argument left.
        if (i + 1 >= pattern.size() || pattern[i + 1] != 's' || used == arguments.size()) {
            return false;
        }
        text += arguments[used++];
        ++i;
    }
    if (used != arguments.size()) {
        return false;
    }
    filled = std::move(text);
    return true;
}

// Tries the current language, then the default language, and at last joins the bare values with
// blanks, so 3 and 5 still show as "3 5".
std::string Localization::LocalizeFormat(const std::string& key,
                                         const std::vector<std::string>& arguments) const {
    std::string filled;
    if (FillTextConversions(Localize(key), arguments, filled)) {
        return filled;
    }
    const LocalizationNodeData* entry = GetEntry(key);
    if (entry != nullptr && m_defaultLanguage != nullptr) {
        const auto fallback = entry->values.find(m_defaultLanguage->secondCode);
        if (fallback != entry->values.end() && FillTextConversions(fallback->second, arguments, filled)) {
            std::cout << "text \"" << key << "\": the translation does not fit its " << arguments.size()
                      << " values, showing the default language's" << std::endl;
            return filled;
        }
    }
    std::cout << "text \"" << key << "\" does not fit its " << arguments.size() << " values" << std::endl;
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += (joined.empty() ? "" : " ") + argument;
    }
    return joined;
}

float Localization::LocalizeTimestamp(const std::string& key) const {
    const LocalizationNodeData* entry = GetEntry(key);
    if (entry == nullptr) {
        return 0.0f;
    }
    std::istringstream stream(entry->ValueForLanguage(GetCurrentLanguage()));
    float seconds = 0.0f;
    if (!(stream >> seconds)) {
        return 0.0f;
    }
    return seconds;
}

std::string Localization::GetUpperString(std::string text) {
    for (char& byte : text) {
        // Passing a negative value other than EOF to toupper is undefined, hence the unsigned cast
        // for bytes above 127.
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    return text;
}

const SupportedLanguage* Localization::GetCurrentLanguage() const {
    for (const auto& language : m_languages) {
        if (language->language == m_deviceLanguage) {
            return language.get();
        }
    }
    // A device language that is not in the list gets the default, which is null until one has been
    // set.
    return m_defaultLanguage;
}

// The list owns the language. The returned pointer survives later additions, because growing the
// vector moves only the unique_ptrs, but it does not survive ClearLanguages.
SupportedLanguage* Localization::AddLanguage(engine::LanguageType language, const std::string& code) {
    m_languages.push_back(std::make_unique<SupportedLanguage>(language, code));
    return m_languages.back().get();
}

void Localization::ClearLanguages() {
    m_languages.clear();
    // The default points into the list just emptied, so it has to be reset with it.
    m_defaultLanguage = nullptr;
}

void Localization::UseGameLanguages() {
    // Clearing first keeps a repeated call from adding the languages twice.
    ClearLanguages();
    AddLanguage(engine::LanguageType::German, "de");
    AddLanguage(engine::LanguageType::Spanish, "es");
    AddLanguage(engine::LanguageType::Chinese, "zh-cn");
    AddLanguage(engine::LanguageType::Norwegian, "nl");
    AddLanguage(engine::LanguageType::Dutch, "nl");
    SetDefaultLanguage(AddLanguage(engine::LanguageType::English, "en"));
}
