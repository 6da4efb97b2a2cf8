/*
 * Turns each entry of the icon manifests into one scalable SVG and a PNG per size. An entry's keys
 * are computed and its template expanded into a single SVG text, which is written as it is and
 * then rendered at each size. The first failure ends the run with -1, and files written before it
 * stay in place.
 */
#include "tools/assetgen/IconSet.h"

#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PictureKeys.h"
#include "tools/assetgen/PictureRenderer.h"
#include "tools/assetgen/TemplateLibrary.h"

namespace assetgen {

namespace fs = std::filesystem;

int IconSet::draw(const fs::path& assetsDir, const fs::path& iconDir, std::string& error) {
    Manifest manifest;
    TemplateLibrary library;
    if (!manifest.parseFolder(assetsDir / "icon")) {
        error = manifest.error();
        return -1;
    }
    if (!library.load(assetsDir / "pictures", error))
        return -1;
    int written = 0;
    for (const PictureEntry& entry : manifest.entries()) {
        // Each PNG is rendered at size x size, so another aspect ratio could not be kept.
        if (entry.width != entry.height) {
            error = entry.origin + " (" + entry.name + "): an icon must be square";
            return -1;
        }
        std::map<std::string, std::string> keys;
        std::string svg;
        if (!computeKeys(entry, library, keys, error) ||
            !library.expand(entry.templateName, keys, svg, error)) {
            error = entry.origin + " (" + entry.name + "): " + error;
            return -1;
        }
        const fs::path theme = iconDir / entry.folder;
        // The manifest name's extension is dropped, so "app.png" gives both app.svg and app.png.
        const std::string stem = fs::path(entry.name).stem().string();
        const fs::path scalable = theme / "scalable" / "apps" / (stem + ".svg");
        if (!writeTextAtomically(scalable, svg)) {
            error = "cannot write " + scalable.string();
            return -1;
        }
        // An entry adds 1 for the SVG and 9 for the PNGs, so two entries return 20.
        ++written;
        for (const int size : kIconSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            if (!renderSvgToFile(svg, size, size, theme / folder / "apps" / (stem + ".png"), error))
                return -1;
            ++written;
        }
    }
    return written;
}

} // namespace assetgen
