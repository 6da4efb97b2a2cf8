#pragma once

#include <string>
#include <vector>

namespace assetgen {

class LocalisationTable;

// What one narration line says: one or more text keys, separated by blanks, said one after the other;
// a key that shows values (printf "%s") names them in parentheses, "memory_explanation(7)". The words
// always come from the text table, so a clip says what its screen shows.
class SpokenText {
public:
    // False with the reason when the line names no key or a value list is not closed.
    bool parse(const std::string& line, std::string& error);

    // The words in one language: each text's values filled in, its line breaks made blanks, and a
    // full stop between two texts where the first does not end a sentence itself. False with the
    // reason when a key lacks the language or its "%s" conversions do not match the values given.
    bool compose(const LocalisationTable& texts, const std::string& language, std::string& spoken,
                 std::string& error) const;

private:
    struct Part {
        std::string key;
        std::vector<std::string> values;
    };

    std::vector<Part> m_parts;
};

} // namespace assetgen
