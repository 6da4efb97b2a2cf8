/*
 * Loads the recipe and value of the last run on construction, compares the recipe in upToDate, and
 * replaces both in write, which belongs after the output has been made.
 */
#include "tools/assetgen/sound/GenerationStamp.h"

#include "tools/assetgen/AtomicFile.h"

#include <fstream>

namespace assetgen {

GenerationStamp::GenerationStamp(const Context& ctx, const std::filesystem::path& relativeOutput)
    : m_output(ctx.outputDir / relativeOutput), m_force(ctx.force) {
    // In the generator's hidden book-keeping folder of the content tree, beside its other stamps.
    m_stamp = ctx.outputDir / ".assetgen" / "sounds" / (relativeOutput.string() + ".stamp");
    // Without a stamp file the recipe stays empty and matches no real one.
    std::ifstream in(m_stamp, std::ios::binary);
    if (in) {
        std::getline(in, m_recipe);
        std::getline(in, m_value);
    }
}

bool GenerationStamp::upToDate(const std::string& recipe) const {
    std::error_code ec;
    return !m_force && recipe == m_recipe && std::filesystem::exists(m_output, ec);
}

bool GenerationStamp::write(const std::string& recipe, const std::string& value) {
    m_recipe = recipe;
    m_value = value;
    // One line each, as the constructor reads them, so neither may contain a line break.
    return writeTextAtomically(m_stamp, recipe + "\n" + value + "\n");
}

} // namespace assetgen
