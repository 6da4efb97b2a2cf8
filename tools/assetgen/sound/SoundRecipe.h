#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One synthesised sound: where it goes in the content tree and the sox effect chains of its parts,
// which are rendered one after the other and joined ("AUDIO/Common/ding.mp3 = synth 0.25 sine 1320").
struct SoundRecipe {
    std::string output;                          // relative to the content root
    std::vector<std::vector<std::string>> parts; // sox arguments after "sox -n <part>.wav"
    std::string text;                            // the recipe as written, for the stamp

    // Splits a recipe value into parts at " | " and each part into arguments at blanks.
    static bool parse(const std::string& output, const std::string& value, SoundRecipe& recipe,
                      std::string& error);
};

} // namespace assetgen
