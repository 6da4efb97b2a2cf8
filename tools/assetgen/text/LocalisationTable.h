#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// The game's texts in every language, read from one "key = text" table per language
// (assets/texts/<code>.txt). In a text "\n" is a line break and "\\" a backslash; a text written in
// double quotes keeps its leading and trailing blanks (fragments that are joined to names).
class LocalisationTable {
public:
    // The language codes of the game, in the order their children are written.
    static const std::vector<std::string>& languages();

    // Loads every language table from textsDir; false with a message naming the file when one fails.
    bool load(const std::filesystem::path& textsDir, std::string& error);

    // Every key, in the order of the English table, then keys only other languages know.
    const std::vector<std::string>& keys() const { return m_keys; }
    bool has(const std::string& key, const std::string& language) const;
    const std::string& text(const std::string& key, const std::string& language) const;
    void set(const std::string& key, const std::string& language, const std::string& text);

    // Problems that make the table unfit to ship: a key missing in a language, printf conversions
    // that differ between languages. Empty when the table is complete.
    std::vector<std::string> problems() const;

    // The XML document the game reads: root "localization", one "node" per key with "key" as its
    // first attribute and one child per language.
    std::string toXml() const;

    // Decodes the escapes and quotes of a table value.
    static std::string decodeValue(const std::string& value);

private:
    std::vector<std::string> m_keys;
    std::map<std::string, std::map<std::string, std::string>> m_texts;
};

// An XML document the game reads per language: the given root, one "node" per key with "key" as its
// first attribute and one child per language holding value(key, language).
std::string languageTableXml(
    const char* rootName, const std::vector<std::string>& keys,
    const std::function<std::string(const std::string& key, const std::string& language)>& value);

// The printf conversions of a text in order ("%s", "%d", ...), "%%" left out. A lone '%' at the end
// or before a character that is no conversion is returned as "%?" so that it shows as a difference.
std::vector<std::string> printfConversions(const std::string& text);

} // namespace assetgen
