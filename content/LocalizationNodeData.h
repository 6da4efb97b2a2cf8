#pragma once

#include <map>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
}
struct SupportedLanguage;

// One key of the text table with its text per language code.
class LocalizationNodeData {
public:
    static std::unique_ptr<LocalizationNodeData> create(tinyxml2::XMLElement* node);

    // The text for the game's current language; "" when this key has none for it. The argument is
    // kept for the callers' sake: the game state's current language decides.
    std::string ValueForLanguage(const SupportedLanguage* language) const;
    void ValidateAttributes(tinyxml2::XMLElement* node) const {}

    std::string key;
    std::map<std::string, std::string> values;
};
