/*
 * Reads picture manifests into a flat list of PictureEntry values. parseFolder sorts the files and
 * hands them to parseFile and parseText, which track the current folder line and pass each picture
 * line to addLine. There the name pattern is expanded, and each resulting name becomes one entry
 * with its own parameter values. Entries and known names accumulate across files in the same
 * object, so duplicates are found between files too. Parsing stops at the first error, whose text
 * is kept in m_error with its origin.
 */
#include "tools/assetgen/Manifest.h"

#include "tools/assetgen/AtomicFile.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Lines are split at '\n' only, so a manifest with CRLF endings leaves a '\r' that is removed
// here.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The split knows nothing of quotes, so a '|' inside a quoted value still ends the field. A
// trailing '|' adds no empty field: "a|b|" gives two fields.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '|'))
        fields.push_back(trim(field));
    return fields;
}

// A group with ".." is a range and nothing else, so "1..3,5" is refused because "3,5" is not a
// number. Otherwise the choices are split at commas and keep their blanks. An empty group gives no
// choice and fails.
bool parseAlternatives(const std::string& group, std::vector<std::string>& out) {
    const auto dots = group.find("..");
    if (dots != std::string::npos) {
        const std::string from = group.substr(0, dots), to = group.substr(dots + 2);
        auto isNumber = [](const std::string& s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (!isNumber(from) || !isNumber(to) || std::stoi(from) > std::stoi(to))
            return false;
        // Numbers are printed afresh, so leading zeros are lost: "01..03" gives 1, 2, 3.
        for (int i = std::stoi(from); i <= std::stoi(to); ++i)
            out.push_back(std::to_string(i));
        return true;
    }
    std::istringstream in(group);
    std::string choice;
    while (std::getline(in, choice, ','))
        out.push_back(choice);
    return !out.empty();
}

// key=value pairs separated by blanks; a value may be quoted to hold blanks.
bool parseParams(const std::string& text, std::map<std::string, std::string>& params, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const auto equals = text.find('=', i);
        if (equals == std::string::npos) {
            error = "parameter without '=': " + text.substr(i);
            return false;
        }
        const std::string key = text.substr(i, equals - i);
        // A word without its own '=' is joined to the next pair by the search above: "big size=3"
        // gives the key "big size", which the blank exposes.
        if (key.empty() || key.find(' ') != std::string::npos) {
            error = "bad parameter name '" + key + "'";
            return false;
        }
        std::string value;
        i = equals + 1;
        if (i < text.size() && text[i] == '"') {
            const auto close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote after " + key + "=";
                return false;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // An unquoted value runs to the next blank, so it may hold further '=' signs, and
            // "key=" at the end gives an empty value.
            const auto end = text.find_first_of(" \t", i);
            value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        if (params.count(key)) {
            error = "parameter '" + key + "' given twice";
            return false;
        }
        params[key] = value;
    }
    return true;
}

// Replaces $1 to $9 by the choice of that group. Only one digit is read, so "$12" is the first
// choice followed by "2". A reference beyond the number of groups stays in the text unchanged.
std::string substituteChoices(const std::string& value, const std::vector<std::string>& choices) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '$' && i + 1 < value.size() && value[i + 1] >= '1' && value[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(value[i + 1] - '1');
            if (index < choices.size()) {
                out += choices[index];
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

} // namespace

// Handles the leftmost group and recurses on the text behind it, then joins each alternative with
// each expanded tail. The first group varies slowest: "b_{x,y}_{1..2}" gives b_x_1, b_x_2, b_y_1,
// b_y_2, the second with the choices x and 2. Results are appended to out.
bool expandGroups(const std::string& pattern, std::vector<Expansion>& out, std::string& error) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) {
        if (pattern.find('}') != std::string::npos) {
            error = "'}' without '{' in " + pattern;
            return false;
        }
        // Text without a group yields one result with no choices. This ends the recursion and
        // gives the last group a tail to join with.
        out.push_back({pattern, {}});
        return true;
    }
    // The first '}' closes the group, so groups cannot be nested: in "{a{b}c}" the tail "c}" is
    // refused for its stray brace.
    const auto close = pattern.find('}', open);
    if (close == std::string::npos) {
        error = "'{' without '}' in " + pattern;
        return false;
    }
    std::vector<std::string> alternatives;
    if (!parseAlternatives(pattern.substr(open + 1, close - open - 1), alternatives)) {
        error = "bad group {" + pattern.substr(open + 1, close - open - 1) + "} in " + pattern;
        return false;
    }
    std::vector<Expansion> rest;
    if (!expandGroups(pattern.substr(close + 1), rest, error))
        return false;
    for (const auto& alternative : alternatives)
        for (const auto& tail : rest) {
            // This group's choice goes first and the tail's follow, which keeps choices[0] matched
            // to $1.
            Expansion e{pattern.substr(0, open) + alternative + tail.text, {alternative}};
            e.choices.insert(e.choices.end(), tail.choices.begin(), tail.choices.end());
            out.push_back(std::move(e));
        }
    return true;
}

// Returns false in every case, so that a caller can record the error and leave in one statement.
bool Manifest::fail(const std::string& origin, const std::string& message) {
    m_error = origin + ": " + message;
    return false;
}

bool Manifest::addLine(const std::string& line, const std::string& origin) {
    const auto fields = splitFields(line);
    if (fields.size() < 3 || fields.size() > 4)
        return fail(origin, "expected 'name | template | WxH | parameters'");
    if (m_folder.empty())
        return fail(origin, "picture before any [folder] line");
    int width = 0, height = 0;
    char x = 0, extra = 0;
    std::istringstream size(fields[2]);
    // Reading "128x64" takes the number, the letter and the number; the attempt to read one more
    // character must fail, which refuses "128x64px". Blanks around the x are accepted.
    if (!(size >> width >> x >> height) || x != 'x' || (size >> extra) || width <= 0 || height <= 0)
        return fail(origin, "bad size '" + fields[2] + "' (expected WIDTHxHEIGHT)");
    std::map<std::string, std::string> params;
    std::string error;
    if (fields.size() == 4 && !parseParams(fields[3], params, error))
        return fail(origin, error);
    if (fields[1].empty())
        return fail(origin, "no template");
    std::vector<Expansion> names;
    if (!expandGroups(fields[0], names, error))
        return fail(origin, error);
    for (const auto& name : names) {
        if (name.text.empty() || name.text.find('/') != std::string::npos)
            return fail(origin, "bad picture name '" + name.text + "'");
        // Names are looked up without their folder, so the same name in two folders is a
        // duplicate. As each name is recorded before the next is checked, "{a,a}" is caught within
        // a single line.
        auto known = m_originOfName.find(name.text);
        if (known != m_originOfName.end())
            return fail(origin, "picture '" + name.text + "' is already defined at " + known->second);
        PictureEntry entry{m_folder, name.text, fields[1], width, height, {}, origin};
        // The parameters are parsed once per line, but substituted again for each name because its
        // choices differ.
        for (const auto& [key, value] : params)
            entry.params[key] = substituteChoices(value, name.choices);
        m_originOfName[name.text] = origin;
        m_entries.push_back(std::move(entry));
    }
    return true;
}

bool Manifest::parseText(const std::string& text, const std::string& fileName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // A folder line holds only for the rest of its own file; each file must name its folder before
    // its first picture.
    m_folder.clear();
    while (std::getline(in, line)) {
        ++number;
        const std::string origin = fileName + ":" + std::to_string(number);
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                return fail(origin, "bad folder line '" + line + "'");
            m_folder = trim(line.substr(1, line.size() - 2));
            // The folder later becomes part of an output path, so any ".." is refused, even inside
            // a longer name, as is a leading '/'.
            if (m_folder.find("..") != std::string::npos || m_folder.front() == '/')
                return fail(origin, "folder must stay below Resources_Gen: '" + m_folder + "'");
            continue;
        }
        if (!addLine(line, origin))
            return false;
    }
    return true;
}

bool Manifest::parseFile(const fs::path& path) {
    std::string text;
    if (!readText(path, text))
        return fail(path.string(), "cannot read the manifest");
    return parseText(text, path.filename().string());
}

bool Manifest::parseFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec))
        if (item.path().extension() == ".pictures")
            files.push_back(item.path());
    // If the folder cannot be opened, the iterator starts at its end and the loop does nothing, so
    // the error must be told apart from an empty folder here.
    if (ec)
        return fail(folder.string(), "cannot list the folder: " + ec.message());
    if (files.empty())
        return fail(folder.string(), "no *.pictures manifest");
    // Directory order is unspecified; sorting fixes the order of the entries and which of two
    // duplicates is reported.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (!parseFile(file))
            return false;
    return true;
}

} // namespace assetgen
