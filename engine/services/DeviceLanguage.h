#pragma once

#include "engine/services/LanguageType.h"

#include <functional>
#include <string>

namespace engine {

// The device language of a desktop: the --lang option when given, else the locale environment
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, first one set wins). Unknown or "C" locales count as English.
class DeviceLanguage {
public:
    using Environment = std::function<const char*(const char* name)>;

    // "de_DE.UTF-8", "de-AT", "nb", "zh_CN", "zh-cn" ...: the language part before "_", "-", "." or "@".
    static LanguageType fromCode(const std::string& code);

    // An empty option means "not given".
    static void setOption(const std::string& code);
    // The environment reader, std::getenv unless a test puts in its own.
    static void setEnvironment(Environment environment);

    static LanguageType getCurrentLanguage();

private:
    static std::string& option();
    static Environment& environment();
};

} // namespace engine
