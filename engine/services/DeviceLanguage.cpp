/*
 * Maps a locale string to a LanguageType, taking the string from the option or else from the
 * environment. Both sources are function-local statics without a lock, so setting them must not
 * overlap a query on another thread.
 */
#include "engine/services/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct LanguageCode {
    const char* code;
    LanguageType language;
};

// ISO 639-1 codes; Norwegian has a generic code and two written forms.
constexpr LanguageCode kCodes[] = {
    {"en", LanguageType::English},   {"de", LanguageType::German},     {"es", LanguageType::Spanish},
    {"zh", LanguageType::Chinese},   {"no", LanguageType::Norwegian},  {"nb", LanguageType::Norwegian},
    {"nn", LanguageType::Norwegian}, {"nl", LanguageType::Dutch},      {"fr", LanguageType::French},
    {"it", LanguageType::Italian},   {"pt", LanguageType::Portuguese}, {"ru", LanguageType::Russian},
    {"pl", LanguageType::Polish},    {"sv", LanguageType::Swedish},    {"da", LanguageType::Danish},
    {"fi", LanguageType::Finnish},   {"cs", LanguageType::Czech},      {"hu", LanguageType::Hungarian},
    {"tr", LanguageType::Turkish},   {"ja", LanguageType::Japanese},   {"ko", LanguageType::Korean},
    {"ar", LanguageType::Arabic},
};

} // namespace

LanguageType DeviceLanguage::fromCode(const std::string& code) {
    // Without a separator find_first_of gives npos and substr keeps the whole text. "de_DE.UTF-8"
    // becomes "de", while "C" becomes "c", matches no entry and ends as English.
    std::string language = code.substr(0, code.find_first_of("_-.@"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LanguageCode& entry : kCodes) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return LanguageType::English;
}

// The code is not checked here: an unknown one later gives English and does not fall back to the
// environment.
void DeviceLanguage::setOption(const std::string& code) {
    option() = code;
}

// The reader must be callable, because calling an empty std::function throws.
void DeviceLanguage::setEnvironment(Environment reader) {
    environment() = std::move(reader);
}

LanguageType DeviceLanguage::getCurrentLanguage() {
    if (!option().empty()) {
        return fromCode(option());
    }
    // The first variable that is set and not empty decides, even when its language is unknown:
    // LANGUAGE="xx:de" gives English, and neither "de" nor LANG is tried.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment()(name);
        if (value && *value) {
            // LANGUAGE is a priority list ("nb:de:en"); its first entry is the wish.
            return fromCode(std::string(value).substr(0, std::string(value).find(':')));
        }
    }
    return LanguageType::English;
}

std::string& DeviceLanguage::option() {
    static std::string value;
    return value;
}

DeviceLanguage::Environment& DeviceLanguage::environment() {
    static Environment reader = [](const char* name) -> const char* { return std::getenv(name); };
    return reader;
}

} // namespace engine
