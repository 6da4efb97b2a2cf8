/*
 * Splits C++ source into tokens and sorts its string literals into the lists of a Result. scan()
 * tokenizes once, then walks the tokens twice: first to class each literal by its ending and
 * neighbours, then in applyRules() to pick out text keys. Both passes can report the same literal,
 * so "yes" in `Localize("yes")` lands in literals and in keys. The work is on tokens, not on a
 * syntax tree, so a rule matches a spelling wherever it stands, even in a declaration. The
 * scanner's own extensions and rules are only read, so nothing carries over from one scan to the
 * next.
 */
#include "tests/contentcheck/SourceScanner.h"

#include <cctype>
#include <utility>

namespace {

// The cast matters: isalnum is undefined for the negative values a plain char can hold, such as
// the bytes of UTF-8 text.
bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test comes first because the subtraction below would wrap around for a text shorter
    // than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A printf conversion makes the literal a pattern, not a name.
bool hasConversion(const std::string& text) {
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (at + 1 < text.size() && text[at + 1] != '%')
            return true;
    return false;
}

} // namespace

SourceScanner::SourceScanner(std::vector<std::string> extensions, std::vector<CallRule> rules)
    : m_extensions(std::move(extensions)), m_rules(std::move(rules)) {}

// Each branch that can consume a line break has to count it in `line`, or every later token
// reports a wrong line. Blanks and comments push nothing, so literals with only a comment between
// them still become neighbours and join.
std::vector<SourceScanner::Token> SourceScanner::tokenize(const std::string& s) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    // A joined literal keeps the line of its first piece; `at` of the later pieces is dropped.
    auto push = [&](Token::Kind kind, std::string text, int at) {
        // Adjacent literals are one literal, as the compiler joins them.
        if (kind == Token::Kind::String && !tokens.empty() && tokens.back().kind == Token::Kind::String)
            tokens.back().text += text;
        else
            tokens.push_back({kind, std::move(text), at});
    };
    auto quoted = [&](char quote) {
        // i is at the opening quote; returns the decoded text and leaves i after the closing one.
        std::string text;
        for (++i; i < n && s[i] != quote; ++i) {
            if (s[i] == '\n')
                ++line; // an unterminated literal: carry on at the next line
            // Taking two characters at once keeps an escaped quote from ending the literal. Only
            // \n and \t are translated; otherwise the character after the backslash stands for
            // itself, so \" gives a plain quote.
            if (s[i] == '\\' && i + 1 < n) {
                const char next = s[++i];
                text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                // The check at the top of the loop saw only the backslash, so an escaped line
                // break is counted here.
                if (next == '\n')
                    ++line;
            } else {
                text += s[i];
            }
        }
        // After an unterminated literal this leaves i at n + 1, which the `i < n` tests take as
        // the end.
        ++i;
        return text;
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            // Stops at the line break, not after it, so that the main loop counts it.
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                line += s[i] == '\n';
                ++i;
            }
            i += 2;
        } else if (c == '"') {
            // The line is saved first because quoted() may advance it, and the order in which a
            // call's arguments are evaluated is not fixed.
            const int at = line;
            push(Token::Kind::String, quoted('"'), at);
        } else if (c == '\'') {
            const int at = line;
            // As Other, the content can't act as code: '"' opens no string, and ',' or '(' doesn't
            // disturb the counting of arguments, because is() accepts punctuation only.
            push(Token::Kind::Other, quoted('\''), at);
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            // Numbers, with their digit separators and suffixes.
            const size_t start = i;
            // The quote belongs to the number in 1'000; left out, it would open a character
            // literal and swallow the code after it. This branch must precede the identifier
            // branch, which accepts digits too.
            while (i < n && (isIdentifierChar(s[i]) || s[i] == '.' || s[i] == '\''))
                ++i;
            push(Token::Kind::Other, s.substr(start, i - start), line);
        } else if (isIdentifierChar(c)) {
            const size_t start = i;
            while (i < n && isIdentifierChar(s[i]))
                ++i;
            const std::string word = s.substr(start, i - start);
            const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
            const bool raw = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (i < n && s[i] == '"' && raw) {
                // i is at the quote. For `R"re(a)re"` the delimiter between quote and parenthesis
                // is `re`, so the literal ends at `)re"` and its text is `a`, taken without
                // decoding escapes. With no parenthesis at all, scanning ends with the tokens
                // found so far.
                const size_t open = s.find('(', i);
                if (open == std::string::npos)
                    break;
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t end = s.find(close, open);
                // An unterminated raw literal takes the rest of the source as its text.
                const size_t stop = end == std::string::npos ? n : end;
                const int at = line;
                for (size_t k = i; k < stop; ++k)
                    line += s[k] == '\n';
                push(Token::Kind::String, s.substr(open + 1, stop - open - 1), at);
                i = end == std::string::npos ? n : end + close.size();
            } else if (i < n && s[i] == '"' && prefix) {
                const int at = line;
                push(Token::Kind::String, quoted('"'), at);
            } else {
                push(Token::Kind::Identifier, word, line);
            }
        } else {
            // `+=` and `->` stay whole because joined() and applyFieldRule() look for them, and
            // `++` because its halves would pass for a joining `+`. Other operators come out one
            // character at a time.
            const std::string two = s.substr(i, 2);
            const bool pair = two == "+=" || two == "++" || two == "::" || two == "->";
            push(Token::Kind::Punctuation, pair ? two : std::string(1, c), line);
            i += pair ? 2 : 1;
        }
    }
    return tokens;
}

// The first extension in the list that matches decides. With ".png" listed, "a.png" is a Name,
// ".png" a BareExtension and "not a .png" None.
SourceScanner::Ending SourceScanner::ending(const std::string& text) const {
    for (const auto& extension : m_extensions) {
        if (!endsWith(text, extension))
            continue;
        // Must come before the look at the character in front of the extension, which doesn't
        // exist here.
        if (text.size() == extension.size())
            return Ending::BareExtension;
        // A blank before the dot ends a sentence about files ("not a .png"), never a name.
        const char last = text[text.size() - extension.size() - 1];
        return std::isspace(static_cast<unsigned char>(last)) != 0 ? Ending::None : Ending::Name;
    }
    return Ending::None;
}

bool SourceScanner::endsWithExtension(const std::string& text) const {
    return ending(text) == Ending::Name;
}

// Looks at one token on each side only. In `std::string("btn_Ok") + "_normal.png"` the first
// literal has parentheses as neighbours and counts as whole, while the second is joined.
bool SourceScanner::joined(const std::vector<Token>& tokens, size_t index) {
    const bool before = index > 0 && tokens[index - 1].kind == Token::Kind::Punctuation &&
                        (tokens[index - 1].text == "+" || tokens[index - 1].text == "+=");
    const bool after = index + 1 < tokens.size() && tokens[index + 1].kind == Token::Kind::Punctuation &&
                       tokens[index + 1].text == "+";
    return before || after;
}

// `closing` is the index of the parenthesis that ends the key's call. `+ "b"` and `+ Amount(n)`
// give true; `+ "!"`, `+ " "`, an empty literal and no `+` at all give false.
bool SourceScanner::joinsWithoutBlank(const std::vector<Token>& tokens, size_t closing) {
    if (closing + 2 >= tokens.size() || !tokens[closing + 1].is("+"))
        return false;
    const Token& next = tokens[closing + 2];
    // A named constant (kBreak) is a separator the code chose; only its value could tell.
    if (next.kind == Token::Kind::Identifier && next.text.size() > 1 && next.text[0] == 'k' &&
        std::isupper(static_cast<unsigned char>(next.text[1])) != 0)
        return false;
    if (next.kind != Token::Kind::String)
        return true;
    // A literal that starts with a letter or a digit runs into the text; one that starts with a
    // blank, a line break or a punctuation mark does not.
    return !next.text.empty() && (std::isalnum(static_cast<unsigned char>(next.text.front())) != 0);
}

void SourceScanner::applyFieldRule(const std::vector<Token>& tokens, size_t at, Result& result) {
    // Only an assignment through an object counts, so a local `const char* caption = "x"` is
    // passed over.
    const bool member = at > 0 && (tokens[at - 1].is(".") || tokens[at - 1].is("->"));
    if (!member || at + 1 >= tokens.size() || !tokens[at + 1].is("="))
        return;
    int parentheses = 0;
    // Runs to the semicolon that ends the statement; one inside parentheses, as in a lambda handed
    // to a call, doesn't stop it. In `ok ? "a" : f("b")` only "a" is a key, as "b" belongs to f.
    for (size_t k = at + 2; k < tokens.size() && !(parentheses == 0 && tokens[k].is(";")); ++k) {
        const Token& token = tokens[k];
        if (token.kind == Token::Kind::Punctuation) {
            parentheses += token.text == "(" ? 1 : token.text == ")" ? -1 : 0;
        } else if (token.kind == Token::Kind::String && parentheses == 0) {
            auto& into = joined(tokens, k) ? result.fragments : result.keys;
            into.push_back({token.text, token.line, Role::Key});
        }
    }
}

void SourceScanner::applyTableRule(const std::vector<Token>& tokens, size_t at, const CallRule& rule,
                                   Result& result) const {
    // Steps over the brackets and a numeric size. A use such as `kRows[0].caption` stops at the
    // dot, finds no brace and is left alone.
    size_t k = at + 1;
    while (k < tokens.size() &&
           (tokens[k].is("[") || tokens[k].is("]") || tokens[k].kind == Token::Kind::Other))
        ++k;
    // `name[] = {...}`, `name = {...}` or `name{...}`.
    if (k < tokens.size() && tokens[k].is("="))
        ++k;
    if (k >= tokens.size() || !tokens[k].is("{"))
        return;
    // The field number at each brace level: level 1 is the table (or a single record), level 2 a row.
    std::vector<int> fields;
    int parentheses = 0;
    // The first token is the opening brace and the method returns once the last level closes, so
    // `fields` is never empty when back() is used.
    for (; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (token.kind == Token::Kind::Punctuation) {
            if (token.text == "{") {
                // For field 1 of `{{1, "cap_a"}}` the outer brace pushes 0 and the inner one
                // another 0; the comma makes the inner count 1, so "cap_a" matches. Closing the
                // row drops its count, and the comma between rows raises only the outer one.
                fields.push_back(0);
            } else if (token.text == "}") {
                fields.pop_back();
                if (fields.empty())
                    return;
            } else if (token.text == "(" || token.text == "[") {
                // Commas in here separate a call's arguments, so `Pick("p", "q")` stays a single
                // field.
                ++parentheses;
            } else if (token.text == ")" || token.text == "]") {
                --parentheses;
            } else if (token.text == "," && parentheses == 0) {
                ++fields.back();
            }
            continue;
        }
        if (token.kind != Token::Kind::String || token.text.empty() || endsWithExtension(token.text) ||
            parentheses > 0)
            continue;
        // With -1 neither depth nor field number matters. Otherwise literals nested deeper than a
        // row are ignored.
        if (rule.argument >= 0 && (fields.size() > 2 || fields.back() != rule.argument))
            continue;
        auto& into = joined(tokens, k) ? result.fragments : result.keys;
        into.push_back({token.text, token.line, Role::Key});
    }
}

void SourceScanner::applyRules(const std::vector<Token>& tokens, Result& result) const {
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Kind::Identifier)
            continue;
        // All rules are tried, so one function may have several, for instance one for each key
        // argument.
        for (const CallRule& rule : m_rules) {
            if (rule.function != tokens[i].text)
                continue;
            if (rule.role == Role::KeyTable) {
                applyTableRule(tokens, i, rule, result);
                continue;
            }
            if (rule.role == Role::KeyField) {
                applyFieldRule(tokens, i, result);
                continue;
            }
            if (!tokens[i + 1].is("("))
                continue;
            int depth = 0;
            int argument = 0;
            std::string text;
            bool literal = false;
            bool wholeKey = false;
            for (size_t k = i + 2; k < tokens.size(); ++k) {
                const Token& token = tokens[k];
                if (token.kind == Token::Kind::Punctuation) {
                    if (token.text == "(" || token.text == "[" || token.text == "{") {
                        ++depth;
                    } else if (token.text == ")" || token.text == "]" || token.text == "}") {
                        // The value before the decrement is tested: zero means this bracket closes
                        // the call itself, not something nested in it.
                        if (depth-- == 0) {
                            // wholeKey is set only when a literal of this call has just gone into
                            // keys, so back() is that literal.
                            if (wholeKey && joinsWithoutBlank(tokens, k))
                                result.joinedBeforeText.push_back(result.keys.back());
                            break;
                        }
                    } else if (token.text == "," && depth == 0) {
                        ++argument;
                        continue;
                    }
                }
                if (argument != rule.argument)
                    continue;
                // Tokens carry no blanks, so one is put back between two words: `std::string key`
                // would otherwise read `std::stringkey`.
                if (!text.empty() && isIdentifierChar(text.back()) && !token.text.empty() &&
                    isIdentifierChar(token.text.front()))
                    text += ' ';
                text += token.text;
                // A literal inside a nested call belongs to that call, so it is no key and leaves
                // `literal` false.
                if (token.kind != Token::Kind::String || depth != 0)
                    continue;
                literal = true;
                // A key built at run time: only its expansions can be checked.
                wholeKey = !joined(tokens, k);
                auto& into = wholeKey ? result.keys : result.fragments;
                into.push_back({token.text, token.line, Role::Key});
            }
            // An empty argument list gives no text and so no lookup.
            if (!literal && !text.empty())
                result.lookups.push_back({rule.function + "(" + text + ")", tokens[i].line, Role::Key});
        }
    }
}

SourceScanner::Result SourceScanner::scan(const std::string& source) const {
    const std::vector<Token> tokens = tokenize(source);
    Result result;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind != Token::Kind::String)
            continue;
        const Ending kind = ending(token.text);
        if (kind == Ending::None) {
            // Joined pieces without an extension are dropped here; applyRules() still sees them if
            // they are part of a key.
            if (!token.text.empty() && !joined(tokens, i))
                result.literals.push_back({token.text, token.line, Role::Name});
            continue;
        }
        // A bare extension alone tests a file name's ending; joined to a stem it makes a name.
        if (kind == Ending::BareExtension && !joined(tokens, i))
            continue;
        if (joined(tokens, i) || hasConversion(token.text))
            result.fragments.push_back({token.text, token.line, Role::Name});
        else
            result.names.push_back({token.text, token.line, Role::Name});
    }
    // Appends to the same fragments list, so pieces of names come before pieces of keys; their
    // role tells them apart.
    applyRules(tokens, result);
    return result;
}
