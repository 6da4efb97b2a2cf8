#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Process.h"

#include <iostream>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

struct FontSource {
    const char* file;
    const char* path;
    const char* package;
};

// The game asks for the two Roboto files by bare name; the CJK file is the engine's fallback for zh-cn.
const FontSource kFonts[] = {
    {"Roboto-Black.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf",
     "fonts-roboto-unhinted"},
    {"Roboto-Light.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf",
     "fonts-roboto-unhinted"},
    {"wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

// Copies each font once, into the content root: the search path that is always looked at last.
bool copyFonts(const Context& context) {
    bool ok = true;
    int copied = 0;
    for (const auto& font : kFonts) {
        if (!fs::exists(font.path)) {
            std::cerr << "assetgen fonts: " << font.path << " is missing (install the Debian package "
                      << font.package << ")\n";
            ok = false;
            continue;
        }
        const fs::path target = context.outputDir / font.file;
        if (!context.force && !isOutOfDate(target, {font.path}))
            continue;
        ok = copyFileAtomically(font.path, target) && ok;
        ++copied;
    }
    // Trees made before the fonts were kept once still hold a second copy in fonts/.
    std::error_code ignored;
    for (const auto& font : kFonts)
        fs::remove(context.outputDir / "fonts" / font.file, ignored);
    fs::remove(context.outputDir / "fonts", ignored);
    if (ok)
        std::cout << "assetgen fonts: " << copied << " copied\n";
    return ok;
}

const GeneratorRegistration registration("fonts", copyFonts);

} // namespace

} // namespace assetgen
