#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Process.h"

#include <iostream>
#include <tinyxml2.h>

namespace assetgen {
namespace {

// The line files are authored as the game reads them; they are checked for well-formed XML and
// copied into the folders the story catalogue opens (stories/, more_info/, free_playing/, games/).
bool generateLines(const Context& ctx) {
    const auto source = ctx.assetsDir / "lines";
    bool good = true;
    for (const char* folder : {"stories", "more_info", "free_playing", "games"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(source / folder, ec)) {
            if (entry.path().extension() != ".xml")
                continue;
            tinyxml2::XMLDocument document;
            if (document.LoadFile(entry.path().c_str()) != tinyxml2::XML_SUCCESS) {
                std::cerr << "assetgen lines: " << entry.path().string() << ": " << document.ErrorStr()
                          << "\n";
                good = false;
                continue;
            }
            const auto target = ctx.outputDir / folder / entry.path().filename();
            if (ctx.force || isOutOfDate(target, {entry.path()}))
                good = copyFileAtomically(entry.path(), target) && good;
        }
        if (ec) {
            std::cerr << "assetgen lines: cannot list " << (source / folder).string() << ": " << ec.message()
                      << "\n";
            good = false;
        }
    }
    return good;
}

const GeneratorRegistration registration{"lines", generateLines};

} // namespace
} // namespace assetgen
