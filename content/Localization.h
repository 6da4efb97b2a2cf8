#pragma once

#include "content/LocalizationNodeData.h"
#include "content/SupportedLanguage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The table of localised texts and sound lengths, loaded once from "localization.xml" and then
// "audiotimestamps.xml" into one key map.
class Localization {
public:
    static Localization* Instance();

    std::string Localize(std::string key) const;
    // The key's text with its "%s" filled in order with the arguments, never handed to printf. A
    // translation whose conversions are not exactly that many "%s" gives way to the default
    // language's text; when that does not fit either, the arguments are shown joined by blanks.
    std::string LocalizeFormat(const std::string& key, const std::vector<std::string>& arguments) const;
    float LocalizeTimestamp(const std::string& key) const;
    static std::string GetUpperString(std::string text);
    const SupportedLanguage* GetCurrentLanguage() const;

    // Registration at launch; the list owns the records.
    SupportedLanguage* AddLanguage(engine::LanguageType language, const std::string& code);
    void SetDefaultLanguage(SupportedLanguage* language) { m_defaultLanguage = language; }
    const SupportedLanguage* GetDefaultLanguage() const { return m_defaultLanguage; }
    const std::vector<std::unique_ptr<SupportedLanguage>>& GetLanguages() const { return m_languages; }
    void ClearLanguages();
    // Replaces the list with the game's five languages, English the default; a device set to
    // Norwegian gets the Dutch texts and sounds.
    void UseGameLanguages();

    // The device language read at creation; the app's language option overrides it here.
    void SetDeviceLanguage(engine::LanguageType language) { m_deviceLanguage = language; }
    engine::LanguageType GetDeviceLanguage() const { return m_deviceLanguage; }

    // Reads one file into the table; a key seen before takes the new text. Public so that a test
    // or a content check can load fixtures.
    void LoadFile(const std::string& fileName);
    void Clear() { m_entries.clear(); }
    const LocalizationNodeData* GetEntry(const std::string& key) const;
    size_t GetEntryCount() const { return m_entries.size(); }

private:
    Localization();
    // The text with its "%s" filled, or false when its conversions are not exactly that many "%s".
    static bool FillTextConversions(const std::string& pattern, const std::vector<std::string>& arguments,
                                    std::string& filled);

    std::map<std::string, std::unique_ptr<LocalizationNodeData>> m_entries;
    std::vector<std::unique_ptr<SupportedLanguage>> m_languages;
    SupportedLanguage* m_defaultLanguage = nullptr;
    engine::LanguageType m_deviceLanguage;
};
