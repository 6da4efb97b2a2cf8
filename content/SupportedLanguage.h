#pragma once

#include "engine/services/LanguageType.h"

#include <string>

// One language the game offers: the device language it answers to and the code that names its
// texts and audio folders.
struct SupportedLanguage {
    SupportedLanguage(engine::LanguageType deviceLanguage, std::string languageCode)
        : language(deviceLanguage), code(languageCode), secondCode(std::move(languageCode)) {}

    engine::LanguageType language;
    std::string code;
    // Text look-ups match on this copy of the code.
    std::string secondCode;
};
