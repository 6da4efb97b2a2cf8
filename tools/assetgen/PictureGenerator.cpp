/*
 * Draws the pictures of the manifests at each resource-set scale and brings the output tree into
 * line with them. Manifest and templates are loaded first, then parallelFor handles the entries:
 * each is expanded to SVG and compared with the stamp of its last drawing before anything is
 * rendered. Only when all entries succeed are the index written and stale pictures removed, so a
 * failed run deletes nothing. The workers share the manifest, the library, a print lock and a
 * counter.
 */
#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PictureIndex.h"
#include "tools/assetgen/PictureKeys.h"
#include "tools/assetgen/PictureRenderer.h"
#include "tools/assetgen/Process.h"
#include "tools/assetgen/ResourceSets.h"
#include "tools/assetgen/TemplateLibrary.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <set>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// A picture taken out of the manifests must not linger in the tree, where a content check would still
// find it. Only picture files are touched: other generators may place files below Resources_Gen too.
bool removeStalePictures(const fs::path& outputDir, const std::vector<PictureEntry>& entries) {
    // Both these paths and those of the scan start from outputDir / "Resources_Gen", so they can
    // be compared as they stand without touching the disk.
    std::set<fs::path> expected;
    for (const auto& entry : entries)
        for (const auto& set : kResourceSets)
            expected.insert(picturePath(outputDir, entry.folder, set.folder, entry.name));
    std::error_code ec;
    const fs::path root = outputDir / "Resources_Gen";
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto extension = it->path().extension();
        if (it->is_regular_file() && (extension == ".png" || extension == ".jpg") &&
            !expected.count(it->path()))
            stale.push_back(it->path());
    }
    if (ec) {
        std::cerr << "assetgen pictures: cannot list " << root << ": " << ec.message() << "\n";
        return false;
    }
    // Files are removed after the scan because deleting them during it could disturb the iterator.
    for (const auto& path : stale) {
        std::cout << "assetgen pictures: removing " << path << ", which no manifest names\n";
        fs::remove(path, ec);
    }
    return true;
}

// Renders every picture of the manifests at the three resource-set scales. A picture is redrawn only
// when its expanded SVG differs from the one it was last drawn from (kept beside the output tree).
bool generatePictures(const Context& context) {
    const fs::path picturesDir = context.assetsDir / "pictures";
    Manifest manifest;
    if (!manifest.parseFolder(picturesDir)) {
        std::cerr << "assetgen pictures: " << manifest.error() << "\n";
        return false;
    }
    TemplateLibrary library;
    std::string error;
    if (!library.load(picturesDir, error)) {
        std::cerr << "assetgen pictures: " << error << "\n";
        return false;
    }

    const auto& entries = manifest.entries();
    std::mutex printing;
    std::atomic<int> rendered{0};
    const bool allGood = parallelFor(entries.size(), context.jobs, [&](size_t i) {
        const PictureEntry& entry = entries[i];
        // These are local to each call, so workers never share a buffer or an error text.
        std::string svg, why;
        std::map<std::string, std::string> keys;
        bool ok =
            computeKeys(entry, library, keys, why) && library.expand(entry.templateName, keys, svg, why);
        // The stamp lies outside Resources_Gen, where the stale scan does not look. It keeps the
        // full name, so "a.png" is stamped as "a.png.svg".
        const fs::path stamp =
            context.outputDir / ".assetgen" / "pictures" / entry.folder / (entry.name + ".svg");
        std::string previous;
        bool upToDate = ok && !context.force && readText(stamp, previous) && previous == svg;
        // A matching stamp is not enough: if the file of even one set is missing, the picture is
        // redrawn for all sets.
        for (const auto& set : kResourceSets)
            upToDate =
                upToDate && fs::exists(picturePath(context.outputDir, entry.folder, set.folder, entry.name));
        if (ok && !upToDate) {
            for (const auto& set : kResourceSets)
                ok = ok && renderSvgToFile(
                               svg, pixelsFor(entry.width, set.scale), pixelsFor(entry.height, set.scale),
                               picturePath(context.outputDir, entry.folder, set.folder, entry.name), why);
            // Written only after every set was rendered. An earlier stamp would make a half-drawn
            // picture look up to date on the next run.
            ok = ok && writeTextAtomically(stamp, svg);
            // Failed pictures may be counted too, but the summary using this number is reached
            // only when none failed.
            ++rendered;
        }
        if (!ok) {
            // Several workers can fail at once; the lock keeps their messages from mixing.
            std::lock_guard<std::mutex> lock(printing);
            std::cerr << "assetgen pictures: " << entry.origin << " (" << entry.name << "): " << why << "\n";
        }
        return ok;
    });
    if (!allGood)
        return false;
    if (!writePictureIndex(context.outputDir, entries) || !removeStalePictures(context.outputDir, entries))
        return false;
    std::cout << "assetgen pictures: " << entries.size() << " pictures, " << rendered << " drawn, "
              << entries.size() - static_cast<size_t>(rendered.load()) << " up to date\n";
    return true;
}

// Constructed during static initialisation, which hands over the generator's name and function
// without a call from elsewhere in this code.
const GeneratorRegistration registration("pictures", generatePictures);

} // namespace

} // namespace assetgen
