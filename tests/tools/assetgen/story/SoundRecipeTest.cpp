/*
 * Checks how a sound recipe is parsed and when a generated sound counts as up to date. The parse
 * tests give an output name and a recipe line, then look at the split parts or at the exact error
 * text. The stamp tests share a fixture with a temporary content folder, and read a stamp back
 * through a new object for the same output.
 */
#include "tools/assetgen/sound/SoundRecipe.h"
#include "tests/engine/TemporaryFolder.h"
#include "tools/assetgen/sound/GenerationStamp.h"

#include <fstream>
#include <gtest/gtest.h>

using assetgen::SoundRecipe;

TEST(SoundRecipe, SplitsPartsAndArguments) {
    SoundRecipe recipe;
    std::string error;
    ASSERT_TRUE(SoundRecipe::parse("AUDIO/Common/ding.mp3",
                                   "synth 0.2 sine 880 | synth 0.4  sine 660 gain -3", recipe, error))
        << error;
    ASSERT_EQ(recipe.parts.size(), 2u);
    EXPECT_EQ(recipe.parts[0], (std::vector<std::string>{"synth", "0.2", "sine", "880"}));
    EXPECT_EQ(recipe.parts[1].back(), "-3");
    // The double space before "sine" is still here although the parts have dropped it, so the text
    // is the line as given, not the parts joined again.
    EXPECT_EQ(recipe.text, "synth 0.2 sine 880 | synth 0.4  sine 660 gain -3");
}

struct BadRecipe {
    const char* output;
    const char* value;
    const char* error;
    // GoogleTest prints parameters through this operator, so a failing case shows its expected
    // error instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const BadRecipe& c) { return out << c.error; }
};

class SoundRecipeErrors : public testing::TestWithParam<BadRecipe> {};

TEST_P(SoundRecipeErrors, AreNamed) {
    SoundRecipe recipe;
    std::string error;
    EXPECT_FALSE(SoundRecipe::parse(GetParam().output, GetParam().value, recipe, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundRecipeErrors,
                         testing::Values(BadRecipe{"AUDIO/Common/ding.wav", "synth 1 sine 440",
                                                   "\"AUDIO/Common/ding.wav\" is no .mp3 file name"},
                                         BadRecipe{"a.mp3", "synth 1 sine 440 |  | synth 1 sine 220",
                                                   "\"a.mp3\" has an empty part"},
                                         BadRecipe{"a.mp3", "synth 1 sine 440 | ",
                                                   "\"a.mp3\" has an empty part"}));

class GenerationStampTest : public testing::Test {
protected:
    void SetUp() override {
        context.outputDir = folder.path();
        // An ofstream creates no folders, so createOutput() depends on this one.
        std::filesystem::create_directories(context.outputDir / "AUDIO");
    }
    void createOutput() { std::ofstream(context.outputDir / "AUDIO/a.mp3") << "mp3"; }
    TemporaryFolder folder;
    assetgen::Context context;
};

TEST_F(GenerationStampTest, OutputIsUpToDateOnlyForTheRecipeItWasMadeFrom) {
    createOutput();
    assetgen::GenerationStamp first(context, "AUDIO/a.mp3");
    EXPECT_FALSE(first.upToDate("synth 1 sine 440")) << "no stamp yet";
    ASSERT_TRUE(first.write("synth 1 sine 440", "1.000"));

    assetgen::GenerationStamp again(context, "AUDIO/a.mp3");
    EXPECT_TRUE(again.upToDate("synth 1 sine 440"));
    EXPECT_EQ(again.value(), "1.000");
    EXPECT_FALSE(again.upToDate("synth 1 sine 441"));

    context.force = true;
    // Recipe and output are those that were just up to date, so force alone turns the answer to
    // false.
    EXPECT_FALSE(assetgen::GenerationStamp(context, "AUDIO/a.mp3").upToDate("synth 1 sine 440"));
}

TEST_F(GenerationStampTest, MissingOutputIsNeverUpToDate) {
    assetgen::GenerationStamp stamp(context, "AUDIO/a.mp3");
    // The stamp matches but a.mp3 was never created, so a stamp alone must not be enough.
    ASSERT_TRUE(stamp.write("synth 1 sine 440", ""));
    EXPECT_FALSE(assetgen::GenerationStamp(context, "AUDIO/a.mp3").upToDate("synth 1 sine 440"));
}
