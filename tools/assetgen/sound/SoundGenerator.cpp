/*
 * Turns the entries of recipes.txt into MP3 files, with sox for the synthesis and encodeMp3 for
 * the compression. generateSounds, registered under "sounds", parses the whole list before it
 * hands the recipes to parallelFor, so a bad line stops the run before any sox process starts.
 * Each renderRecipe call then goes from stamp check to temporary WAV parts, joined WAV, MP3 and
 * stamp.
 */
#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Process.h"
#include "tools/assetgen/sound/AudioEncoding.h"
#include "tools/assetgen/sound/GenerationStamp.h"
#include "tools/assetgen/sound/SoundRecipe.h"
#include "tools/assetgen/text/KeyValueFile.h"

#include <iostream>

namespace assetgen {
namespace {

// Effects and loops keep their highs; 96 kbit/s mono is transparent enough for them.
constexpr int kEffectKbps = 96;

// sox runs with -R (its fixed random seed), so noise and dither come out the same in every generation
// and two generations of the content tree are byte-identical.
bool renderRecipe(const Context& ctx, const SoundRecipe& recipe) {
    GenerationStamp stamp(ctx, recipe.output);
    // One string serves both the check here and the stamp at the end, so it has to name what
    // shapes the sound: the recipe as written and the encoder setting.
    const std::string description = recipe.text + " | sox -R | " + encoderDescription(kEffectKbps);
    if (stamp.upToDate(description))
        return true;
    std::error_code ec;
    std::filesystem::create_directories(stamp.output().parent_path(), ec);

    std::vector<std::filesystem::path> parts;
    bool good = true;
    for (size_t i = 0; i < recipe.parts.size() && good; ++i) {
        parts.push_back(temporaryPathFor(stamp.output()).string() + ".wav");
        std::vector<std::string> argv{
            "sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", parts.back().string()};
        argv.insert(argv.end(), recipe.parts[i].begin(), recipe.parts[i].end());
        good = runProcess(argv) == 0;
    }
    // A single part is already the whole sound; two or more need a second sox run, which joins
    // them in recipe order.
    auto whole = parts.empty() ? std::filesystem::path{} : parts.front();
    if (good && parts.size() > 1) {
        whole = temporaryPathFor(stamp.output()).string() + ".wav";
        std::vector<std::string> argv{"sox", "-R"};
        for (const auto& part : parts)
            argv.push_back(part.string());
        argv.push_back(whole.string());
        good = runProcess(argv) == 0;
        // Listed even after a failed join, so that the clean-up below removes it with the parts.
        parts.push_back(whole);
    }
    if (!good)
        std::cerr << "assetgen sounds: sox failed on the recipe of " << recipe.output << "\n";
    good = good && encodeMp3(whole, stamp.output(), kEffectKbps);
    for (const auto& part : parts)
        std::filesystem::remove(part, ec);
    // The stamp comes last, so a recipe whose sox run or encoding failed is never stamped.
    return good && stamp.write(description, "");
}

// Effects, engine loops, ambience and music, synthesised by sox from assets/sounds/recipes.txt.
bool generateSounds(const Context& ctx) {
    KeyValueFile file;
    std::string error;
    if (!file.load(ctx.assetsDir / "sounds" / "recipes.txt", error)) {
        std::cerr << "assetgen sounds: " << error << "\n";
        return false;
    }
    std::vector<SoundRecipe> recipes;
    for (const auto& entry : file.entries()) {
        SoundRecipe recipe;
        if (!SoundRecipe::parse(entry.key, entry.value, recipe, error)) {
            std::cerr << "assetgen sounds: recipes.txt:" << entry.line << ": " << error << "\n";
            return false;
        }
        recipes.push_back(std::move(recipe));
    }
    return parallelFor(recipes.size(), ctx.jobs, [&](size_t i) { return renderRecipe(ctx, recipes[i]); });
}

const GeneratorRegistration registration{"sounds", generateSounds};

} // namespace
} // namespace assetgen
