#pragma once

#include <string>
#include <vector>

// Reads C++ source text the way the compiler sees its string literals: comments and character
// literals skipped, adjacent literals joined, and each literal's neighbours known, so that a
// whole name can be told from a piece of a name built at run time.
class SourceScanner {
public:
    enum class Role { Name, Key, NameStem, KeyTable };

    // A call whose argument names something: argument `argument` (from 0) of `function` is a
    // text key (Key), or the stem of picture names completed by each of `suffixes` (NameStem).
    // KeyTable: `function` names a table (`name[] = {...}`, `name = {...}`) whose literals other
    // than file names are all text keys.
    struct CallRule {
        std::string function;
        int argument = 0;
        Role role = Role::Key;
        std::vector<std::string> suffixes;
    };

    struct Found {
        std::string text;
        int line = 0;
        Role role = Role::Name;
    };

    struct Result {
        // Whole literals ending in one of the extensions, and the names the stems of the call
        // rules make; each is a name the game looks up as it stands.
        std::vector<Found> names;
        // Literal arguments of the key rules.
        std::vector<Found> keys;
        // Literals ending in an extension, and literal arguments of the rules, that are joined at
        // run time to other text (`+`, `+=`, a printf conversion): pieces of names the code builds.
        std::vector<Found> fragments;
    };

    SourceScanner(std::vector<std::string> extensions, std::vector<CallRule> rules);

    Result scan(const std::string& source) const;

private:
    struct Token {
        enum class Kind { Identifier, String, Punctuation, Other } kind;
        std::string text;
        int line;
    };

    static std::vector<Token> tokenize(const std::string& source);
    enum class Ending { None, BareExtension, Name };
    Ending ending(const std::string& text) const;
    bool endsWithExtension(const std::string& text) const;
    static bool joined(const std::vector<Token>& tokens, size_t index);
    void applyRules(const std::vector<Token>& tokens, Result& result) const;
    void applyTableRule(const std::vector<Token>& tokens, size_t at, Result& result) const;

    std::vector<std::string> m_extensions;
    std::vector<CallRule> m_rules;
};
