#pragma once

#include "tools/assetgen/Generator.h"

#include <filesystem>
#include <string>

namespace assetgen {

// Remembers how a generated file was made (its recipe: the sox arguments, or the voice and the
// spoken text) and one measured value, in a stamp file under <content>/.assetgen/sounds/. A file is
// regenerated only when its recipe changed, so editing one text re-speaks one sound, not all.
class GenerationStamp {
public:
    GenerationStamp(const Context& ctx, const std::filesystem::path& relativeOutput);

    // The output exists, the stamp records exactly this recipe, and no forced run was asked for.
    bool upToDate(const std::string& recipe) const;
    // The value stored with the recipe (a sound's length), empty when there is none.
    const std::string& value() const { return m_value; }
    bool write(const std::string& recipe, const std::string& value);

    const std::filesystem::path& output() const { return m_output; }

private:
    std::filesystem::path m_output;
    std::filesystem::path m_stamp;
    std::string m_recipe;
    std::string m_value;
    bool m_force = false;
};

} // namespace assetgen
