/*
 * Defines where generated pictures lie in a content tree and keeps a text index of them.
 * writePictureIndex stores one line per entry, such as "Common|ok.png|120|40", and
 * readPictureIndex turns those lines back into entries. Both use pictureIndexPath, so the place is
 * set once.
 */
#include "tools/assetgen/PictureIndex.h"

#include "tools/assetgen/AtomicFile.h"

#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;

fs::path picturePath(const fs::path& contentDir, const std::string& folder, const std::string& resourceSet,
                     const std::string& name) {
    return contentDir / "Resources_Gen" / folder / resourceSet / name;
}

fs::path pictureIndexPath(const fs::path& contentDir) {
    return contentDir / "Resources_Gen" / "pictures.txt";
}

// Only folder, name and design size are stored. Entries read back therefore have no template name
// or parameters.
bool writePictureIndex(const fs::path& contentDir, const std::vector<PictureEntry>& entries) {
    std::ostringstream out;
    for (const auto& entry : entries)
        out << entry.folder << '|' << entry.name << '|' << entry.width << '|' << entry.height << '\n';
    return writeTextAtomically(pictureIndexPath(contentDir), out.str());
}

// Appends to entries without clearing them, and on a malformed line the ones read before it remain
// there.
bool readPictureIndex(const fs::path& contentDir, std::vector<PictureEntry>& entries, std::string& error) {
    std::string text;
    if (!readText(pictureIndexPath(contentDir), text)) {
        error = "cannot read " + pictureIndexPath(contentDir).string() + " (generate the content first)";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        PictureEntry entry;
        std::string width, height;
        // The height is read to the end of the line. A blank line or one with fewer than four
        // fields fails.
        if (!std::getline(fields, entry.folder, '|') || !std::getline(fields, entry.name, '|') ||
            !std::getline(fields, width, '|') || !std::getline(fields, height)) {
            error = pictureIndexPath(contentDir).string() + ":" + std::to_string(number) + ": malformed line";
            return false;
        }
        entry.width = std::atoi(width.c_str());
        entry.height = std::atoi(height.c_str());
        // The origin points to the index line, not to the manifest line the picture came from.
        entry.origin = "pictures.txt:" + std::to_string(number);
        entries.push_back(std::move(entry));
    }
    return true;
}

} // namespace assetgen
