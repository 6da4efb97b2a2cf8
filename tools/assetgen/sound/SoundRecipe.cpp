/*
 * Checks a recipe's output name and cuts its value into the argument lists that are later appended
 * to sox command lines.
 */
#include "tools/assetgen/sound/SoundRecipe.h"

#include <sstream>

namespace assetgen {

bool SoundRecipe::parse(const std::string& output, const std::string& value, SoundRecipe& recipe,
                        std::string& error) {
    recipe = SoundRecipe{output, {}, value};
    if (output.size() < 5 || output.compare(output.size() - 4, 4, ".mp3") != 0) {
        error = "\"" + output + "\" is no .mp3 file name";
        return false;
    }
    size_t start = 0;
    // The "<=" lets an empty value or one ending in the separator yield a last, empty part, which
    // is refused: "a | " has size 4 and start becomes 4.
    while (start <= value.size()) {
        auto end = value.find(" | ", start);
        if (end == std::string::npos)
            end = value.size();
        std::istringstream words(value.substr(start, end - start));
        std::vector<std::string> part;
        for (std::string word; words >> word;)
            part.push_back(word);
        if (part.empty()) {
            error = "\"" + output + "\" has an empty part";
            return false;
        }
        recipe.parts.push_back(std::move(part));
        start = end + 3;
    }
    return true;
}

} // namespace assetgen
