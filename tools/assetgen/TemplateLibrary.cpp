/*
 * Loads SVG templates and fragments into memory and expands their {{...}} tokens from a key map.
 * expandText copies plain text and passes each token to resolve, which appends a value, a computed
 * number, a colour or, by calling expandText again, a whole fragment. Inserted values are not
 * scanned for tokens; only template and fragment texts are. Loading has to come first, and an
 * error stops the expansion with the output partly written.
 */
#include "tools/assetgen/TemplateLibrary.h"

#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Colour.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Stops a fragment that includes itself, directly or through others, with an error instead of
// endless recursion.
constexpr int kMaxFragmentDepth = 8;

bool loadFolder(const fs::path& folder, std::map<std::string, std::string>& into, std::string& error) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        if (item.path().extension() != ".svg")
            continue;
        std::string text;
        if (!readText(item.path(), text)) {
            error = "cannot read " + item.path().string();
            return false;
        }
        // The file name without its extension is the name used for lookup, so "maze.svg" is found
        // as "maze".
        into[item.path().stem().string()] = text;
    }
    // If the folder cannot be opened the loop simply does not run, so the failure has to be picked
    // up here.
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::string formatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // The three decimals guarantee a dot, so only fraction zeros are cut: "100.000" becomes "100."
    // and then "100", "12.500" becomes "12.5". A tiny negative value ends as "-0" and is turned
    // into "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// The whole text must be a number; "12px" and empty text are refused.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

} // namespace

bool TemplateLibrary::load(const fs::path& picturesDir, std::string& error) {
    return loadFolder(picturesDir / "templates", m_templates, error) &&
           loadFolder(picturesDir / "fragments", m_fragments, error);
}

bool TemplateLibrary::expand(const std::string& templateName, const std::map<std::string, std::string>& keys,
                             std::string& out, std::string& error) const {
    auto found = m_templates.find(templateName);
    if (found == m_templates.end()) {
        error = "unknown template '" + templateName + "'";
        return false;
    }
    out.clear();
    return expandText(found->second, keys, 0, out, error);
}

// Unlike expand, this appends to out without clearing it, and it starts at depth 1 because the
// fragment itself counts as one level.
bool TemplateLibrary::expandFragment(const std::string& fragmentName,
                                     const std::map<std::string, std::string>& keys, std::string& out,
                                     std::string& error) const {
    auto found = m_fragments.find(fragmentName);
    if (found == m_fragments.end()) {
        error = "unknown fragment '" + fragmentName + "'";
        return false;
    }
    return expandText(found->second, keys, 1, out, error);
}

bool TemplateLibrary::expandText(const std::string& text, const std::map<std::string, std::string>& keys,
                                 int depth, std::string& out, std::string& error) const {
    size_t position = 0;
    while (true) {
        const auto open = text.find("{{", position);
        if (open == std::string::npos) {
            out.append(text, position, std::string::npos);
            return true;
        }
        const auto close = text.find("}}", open);
        if (close == std::string::npos) {
            error = "unclosed '{{' in a template";
            return false;
        }
        out.append(text, position, open - position);
        if (!resolve(text.substr(open + 2, close - open - 2), keys, depth, out, error))
            return false;
        position = close + 2;
    }
}

bool TemplateLibrary::resolve(const std::string& token, const std::map<std::string, std::string>& keys,
                              int depth, std::string& out, std::string& error) const {
    if (!token.empty() && token[0] == '@' && token.find(' ') != std::string::npos) {
        // {{@fragment key=value ...}}: the fragment drawn with some keys changed, so one picture can hold
        // two differently dressed figures.
        std::istringstream words(token);
        std::string fragment, pair;
        words >> fragment;
        // The changes go into a copy, so they hold inside this fragment and those nested in it,
        // not for the rest of the template. Words are split at blanks, so a value cannot contain
        // one.
        std::map<std::string, std::string> changed = keys;
        while (words >> pair) {
            const auto equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "bad key=value '" + pair + "' in {{" + token + "}}";
                return false;
            }
            changed[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
        // The remaining word has no blank, so the call takes the ordinary path below.
        return resolve(fragment, changed, depth, out, error);
    }
    std::string name = token, fallback, filter;
    bool hasFallback = false;
    // The token is taken apart from the right: fallback, then colour filter, then arithmetic.
    // "{{w*2|10}}" means key w, operand 2, fallback 10, and gives 20 when w is missing. Cutting
    // off the fallback first lets it contain ':' or '-' itself.
    if (const auto bar = name.find('|'); bar != std::string::npos) {
        fallback = name.substr(bar + 1);
        name = name.substr(0, bar);
        hasFallback = true;
    }
    if (const auto colon = name.find(':'); colon != std::string::npos) {
        filter = name.substr(colon + 1);
        name = name.substr(0, colon);
    }
    char op = 0;
    double operand = 0;
    // The first operator ends the name, so a key or fragment named in a token cannot contain + - *
    // or / after its first character.
    if (const auto at = name.find_first_of("+-*/"); at != std::string::npos && at > 0) {
        op = name[at];
        if (!parseNumber(name.substr(at + 1), operand)) {
            error = "bad arithmetic in {{" + token + "}}";
            return false;
        }
        name = name.substr(0, at);
    }

    auto found = keys.find(name);
    std::string value;
    // A given key wins over the fallback even when its value is empty.
    if (!name.empty() && name[0] == '@')
        value = name;
    else if (found != keys.end())
        value = found->second;
    else if (hasFallback)
        value = fallback;
    else {
        error = "parameter '" + name + "' is not given";
        return false;
    }

    // A key's value can name a fragment too, so a parameter set to "@name" chooses which drawing
    // goes in. Arithmetic and filters have no effect on a fragment.
    if (!value.empty() && value[0] == '@') {
        auto fragment = m_fragments.find(value.substr(1));
        if (fragment == m_fragments.end()) {
            error = "unknown fragment '" + value + "'";
            return false;
        }
        if (depth >= kMaxFragmentDepth) {
            error = "fragments nest too deep at '" + value + "'";
            return false;
        }
        return expandText(fragment->second, keys, depth + 1, out, error);
    }
    // The operation also applies to a fallback value, which must then be a number.
    if (op) {
        double number = 0;
        if (!parseNumber(value, number)) {
            error = "parameter '" + name + "' is not a number: '" + value + "'";
            return false;
        }
        number = op == '+'   ? number + operand
                 : op == '-' ? number - operand
                 : op == '*' ? number * operand
                             : number / operand;
        out += formatNumber(number);
        return true;
    }
    if (!filter.empty()) {
        auto colour = Colour::parse(value);
        if (!colour) {
            error = "parameter '" + name + "' is not a colour: '" + value + "'";
            return false;
        }
        if (filter == "dark")
            out += colour->darker(0.3).hex();
        else if (filter == "deep")
            out += colour->darker(0.55).hex();
        else if (filter == "light")
            out += colour->lighter(0.35).hex();
        else if (filter == "pale")
            out += colour->lighter(0.7).hex();
        else {
            error = "unknown colour filter '" + filter + "'";
            return false;
        }
        return true;
    }
    // Colour names are written as hex, while values starting with '#' pass through as given. This
    // holds for any value that parses as a colour, so a caption reading "blue" would be replaced
    // as well.
    if (auto colour = Colour::parse(value); colour && value[0] != '#')
        out += colour->hex();
    else
        out += value;
    return true;
}

} // namespace assetgen
