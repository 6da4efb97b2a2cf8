#pragma once

#include <string>
#include <vector>

// Reads C++ source text the way the compiler sees its string literals: comments and character
// literals skipped, adjacent literals joined, and each literal's neighbours known, so that a
// whole name can be told from a piece of a name built at run time.
class SourceScanner {
public:
    enum class Role { Name, Key, KeyTable, KeyField };

    // Where the code hands a literal to the text table: argument `argument` (from 0) of the call
    // `function` is a text key (Key), or `function` names a table (`name[] = {...}`,
    // `name = {...}`) whose field `argument` of every row is a text key (KeyTable; the fields of
    // the braces themselves when they hold no rows; -1: every literal but file names), or
    // `function` names a field whose literal assignments (`look.caption = "..."`) are text keys
    // (KeyField).
    struct CallRule {
        std::string function;
        int argument = 0;
        Role role = Role::Key;
    };

    struct Found {
        std::string text;
        int line = 0;
        Role role = Role::Name;
    };

    struct Result {
        // Whole literals ending in one of the extensions: names the game looks up as they stand.
        std::vector<Found> names;
        // Literal arguments of the key rules.
        std::vector<Found> keys;
        // Literals ending in an extension, and literal arguments of the rules, that are joined at
        // run time to other text (`+`, `+=`, a printf conversion): pieces of names the code builds.
        std::vector<Found> fragments;
        // Every other whole literal, for the stems of names the code completes at run time.
        std::vector<Found> literals;
        // Calls of the key rules whose argument holds no literal ("Localize(row.caption)"): their
        // keys come from elsewhere.
        std::vector<Found> lookups;
        // Keys whose text the code joins straight to what follows, with no blank of its own
        // (`Localize("you_get") + count`): in a language with blanks between words the text must
        // end in one. A named constant that follows (`+ kBreak`) counts as a separator.
        std::vector<Found> joinedBeforeText;
    };

    SourceScanner(std::vector<std::string> extensions, std::vector<CallRule> rules);

    Result scan(const std::string& source) const;

private:
    struct Token {
        enum class Kind { Identifier, String, Punctuation, Other } kind;
        std::string text;
        int line;
        bool is(const char* punctuation) const { return kind == Kind::Punctuation && text == punctuation; }
    };

    static std::vector<Token> tokenize(const std::string& source);
    enum class Ending { None, BareExtension, Name };
    Ending ending(const std::string& text) const;
    bool endsWithExtension(const std::string& text) const;
    static bool joined(const std::vector<Token>& tokens, size_t index);
    static bool joinsWithoutBlank(const std::vector<Token>& tokens, size_t closing);
    void applyRules(const std::vector<Token>& tokens, Result& result) const;
    static void applyFieldRule(const std::vector<Token>& tokens, size_t at, Result& result);
    void applyTableRule(const std::vector<Token>& tokens, size_t at, const CallRule& rule,
                        Result& result) const;

    std::vector<std::string> m_extensions;
    std::vector<CallRule> m_rules;
};
