#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <iostream>

namespace assetgen {
namespace {

// localization.xml lies at the root of the content tree: the game reads it before any search path
// is installed. An incomplete table fails the run, since the game has no fallback between languages.
bool generateLocalisation(const Context& ctx) {
    LocalisationTable table;
    std::string error;
    if (!table.load(ctx.assetsDir / "texts", error)) {
        std::cerr << "assetgen texts: " << error << "\n";
        return false;
    }
    const auto problems = table.problems();
    for (const auto& problem : problems)
        std::cerr << "assetgen texts: " << problem << "\n";
    if (!problems.empty())
        return false;

    const auto target = ctx.outputDir / "localization.xml";
    const std::string xml = table.toXml();
    std::string current;
    if (!ctx.force && readText(target, current) && current == xml)
        return true;
    return writeTextAtomically(target, xml);
}

const GeneratorRegistration registration{"texts", generateLocalisation};

} // namespace
} // namespace assetgen
