#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One picture to generate: where it goes, which template draws it, its design size and parameters.
struct PictureEntry {
    std::string folder; // below Resources_Gen/, for example "ORBA Park/Character"
    std::string name;   // the file name the game looks up, for example "btn_ok_normal.png"
    std::string templateName;
    int width = 0; // design units (the size at resource-set scale 1)
    int height = 0;
    std::map<std::string, std::string> params;
    std::string origin; // "file:line", for messages
};

// Reads the picture manifests. Format, one picture per line:
//   [Folder/Below Resources_Gen]
//   name.png | template | WIDTHxHEIGHT | key=value key="value with blanks" ...
// '#' starts a comment line. A name may hold groups {a,b,c} and ranges {0..19}; the line then stands
// for every combination, and $1, $2 ... in the values are replaced by the group choices.
class Manifest {
public:
    bool parseText(const std::string& text, const std::string& fileName);
    bool parseFile(const std::filesystem::path& path);
    // Every *.pictures file of the folder, in name order.
    bool parseFolder(const std::filesystem::path& folder);

    const std::vector<PictureEntry>& entries() const { return m_entries; }
    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& origin, const std::string& message);
    bool addLine(const std::string& line, const std::string& origin);

    std::vector<PictureEntry> m_entries;
    std::map<std::string, std::string> m_originOfName;
    std::string m_folder;
    std::string m_error;
};

// Expands {a,b} and {m..n} groups; each result carries the choices made, in group order.
struct Expansion {
    std::string text;
    std::vector<std::string> choices;
};
bool expandGroups(const std::string& pattern, std::vector<Expansion>& out, std::string& error);

} // namespace assetgen
