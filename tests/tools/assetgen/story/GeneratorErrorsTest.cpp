/*
 * Runs the text, sound, narration and line generators on small sources written into a temporary
 * folder, and checks both their result and the files they leave. The fixture first writes a
 * complete, valid set; a test then overwrites one or more sources and runs a generator by name.
 * One group expects refusal without output, another runs a generator twice and compares times and
 * sizes to see which files were made again.
 */
#include "tests/engine/TemporaryFolder.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A small assets folder of its own per test: the generators must refuse broken sources, name
// them, and leave no half-written file behind.
class GeneratorErrors : public testing::Test {
protected:
    void SetUp() override {
        context.assetsDir = std::filesystem::path(folder.path()) / "assets";
        context.outputDir = std::filesystem::path(folder.path()) / "content";
        // Each language gets the same English lines, because the generators need the keys in every
        // one. The Chinese file is replaced just below with real characters, which the narration
        // has to romanise for its voice.
        for (const auto& language : assetgen::LocalisationTable::languages())
            write("texts/" + language + ".txt", "about = About\nit_is = It is %s.\nhello = Hello\n");
        write("texts/zh-cn.txt", "about = 关于\nit_is = 是 %s。\nhello = 你好\n");
        write("narration/voices.txt", "de = de\nen = en\nes = es\nnl = nl\nzh-cn = cmn-latn-pinyin\n");
        write("narration/narration.txt", "AUDIO/Test/hello.mp3 = hello\n");
        write("sounds/recipes.txt", "AUDIO/Common/ding.mp3 = synth 0.1 sine 880\n");
    }

    void write(const std::string& relative, const std::string& content) {
        const auto path = context.assetsDir / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before a generator reads it. An existing file is replaced, which is how tests break
        // or change a source.
        std::ofstream(path) << content;
    }

    bool run(const std::string& name) {
        for (const auto& generator : assetgen::generators())
            if (generator.name == name)
                return generator.generate(context);
        // A false result alone would look like the refusal that many tests expect, so a misspelt
        // generator name is reported as a failure of its own.
        ADD_FAILURE() << "no generator " << name;
        return false;
    }

    bool exists(const std::string& relative) const {
        return std::filesystem::exists(context.outputDir / relative);
    }

    // Nothing but finished files: no temporary file is left in the content tree.
    bool onlyFinishedFiles() const {
        // With an error_code, an output folder that was never created gives an empty walk instead
        // of an exception, and the answer is true.
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(context.outputDir, ec))
            if (entry.path().string().find(".tmp") != std::string::npos)
                return false;
        return true;
    }

    TemporaryFolder folder;
    assetgen::Context context;
};

TEST_F(GeneratorErrors, CompleteSourcesGenerate) {
    EXPECT_TRUE(run("texts"));
    EXPECT_TRUE(run("sounds"));
    EXPECT_TRUE(run("narration"));
    EXPECT_TRUE(exists("localization.xml"));
    EXPECT_TRUE(exists("AUDIO/Common/ding.mp3"));
    // The narration list names a path without a language; the generator puts the language folder
    // before the file name, so AUDIO/Test/hello.mp3 becomes AUDIO/Test/en/hello.mp3 and so on.
    for (const auto& language : assetgen::LocalisationTable::languages())
        EXPECT_TRUE(exists("AUDIO/Test/" + language + "/hello.mp3")) << language;
    EXPECT_TRUE(exists("audiotimestamps.xml"));
    EXPECT_TRUE(onlyFinishedFiles());
}

// One source broken on top of the complete set: its generator fails and writes no table.
struct BrokenSource {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    const char* content;
    const char* generator;
    // Each test starts with a fresh folder, so finding this file absent proves that the run did
    // not write it.
    const char* notWritten;
};

class GeneratorRefuses : public GeneratorErrors, public testing::WithParamInterface<BrokenSource> {};

TEST_P(GeneratorRefuses, BrokenSourceFailsAndWritesNoTable) {
    const BrokenSource& c = GetParam();
    write(c.file, c.content);
    EXPECT_FALSE(run(c.generator));
    EXPECT_FALSE(exists(c.notWritten));
}

// Each row replaces one source file in full, so what matters is often what the new content lacks:
// the Dutch text has no hello, the Spanish it_is has no %s, and the voice list ends before zh-cn.
// The narration row with it_is fails because nothing fills the %s; it_is(7) would.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorRefuses,
    testing::Values(
        BrokenSource{"textMissingInOneLanguage", "texts/nl.txt", "about = Over ons\nit_is = Het is %s.\n",
                     "texts", "localization.xml"},
        BrokenSource{"patternWithoutItsConversion", "texts/es.txt",
                     "about = Acerca de\nit_is = Es.\nhello = Hola\n", "texts", "localization.xml"},
        BrokenSource{"narrationOfAnUnknownText", "narration/narration.txt", "AUDIO/Test/bye.mp3 = bye\n",
                     "narration", "audiotimestamps.xml"},
        BrokenSource{"narrationOfTwoTextsOneUnknown", "narration/narration.txt",
                     "AUDIO/Test/hello.mp3 = hello bye\n", "narration", "audiotimestamps.xml"},
        BrokenSource{"narrationOfAPatternWithoutItsValue", "narration/narration.txt",
                     "AUDIO/Test/it.mp3 = it_is\n", "narration", "audiotimestamps.xml"},
        // The game finds sounds by bare name over all folders, so the second would never be heard.
        BrokenSource{"twoSoundsOfTheSameName", "narration/narration.txt",
                     "AUDIO/A/hello.mp3 = hello\nAUDIO/B/hello.mp3 = about\n", "narration",
                     "audiotimestamps.xml"},
        BrokenSource{"voiceMissingForALanguage", "narration/voices.txt",
                     "de = de\nen = en\nes = es\nnl = nl\n", "narration", "audiotimestamps.xml"},
        // The plain Mandarin voice reads the romanised characters as English words.
        BrokenSource{"chineseSpokenAsEnglish", "narration/voices.txt",
                     "de = de\nen = en\nes = es\nnl = nl\nzh-cn = cmn\n", "narration",
                     "audiotimestamps.xml"}),
    [](const testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// The valid recipe comes first and must still produce its sound, so one bad recipe costs its own
// file and not the ones before it.
TEST_F(GeneratorErrors, RecipeThatSoxRejectsFailsWithoutAHalfFile) {
    write("sounds/recipes.txt",
          "AUDIO/Common/ding.mp3 = synth 0.1 sine 880\nAUDIO/Common/bad.mp3 = synth 0.1 nosuchwave\n");
    EXPECT_FALSE(run("sounds"));
    EXPECT_TRUE(exists("AUDIO/Common/ding.mp3"));
    EXPECT_FALSE(exists("AUDIO/Common/bad.mp3"));
    EXPECT_TRUE(onlyFinishedFiles());
}

TEST_F(GeneratorErrors, ChangedRecipeRemakesOnlyThatSound) {
    write("sounds/recipes.txt",
          "AUDIO/Common/a.mp3 = synth 0.1 sine 880\nAUDIO/Common/b.mp3 = synth 0.1 sine 440\n");
    ASSERT_TRUE(run("sounds"));
    // An unchanged modification time is the sign that a.mp3 was left alone on the second run.
    const auto aTime = std::filesystem::last_write_time(context.outputDir / "AUDIO/Common/a.mp3");
    const auto bSize = std::filesystem::file_size(context.outputDir / "AUDIO/Common/b.mp3");
    // Only b changes, from 0.1 to 0.5 seconds, so its file must grow while a keeps its old time.
    write("sounds/recipes.txt",
          "AUDIO/Common/a.mp3 = synth 0.1 sine 880\nAUDIO/Common/b.mp3 = synth 0.5 sine 440\n");
    ASSERT_TRUE(run("sounds"));
    EXPECT_EQ(std::filesystem::last_write_time(context.outputDir / "AUDIO/Common/a.mp3"), aTime);
    EXPECT_GT(std::filesystem::file_size(context.outputDir / "AUDIO/Common/b.mp3"), bSize);
}

TEST_F(GeneratorErrors, ChangedTextRemakesOnlyTheClipsThatSpeakIt) {
    // it.mp3 speaks two texts in a row, and the 7 in brackets fills the %s of it_is.
    write("narration/narration.txt", "AUDIO/Test/hello.mp3 = hello\nAUDIO/Test/it.mp3 = about it_is(7)\n");
    ASSERT_TRUE(run("narration"));
    const auto helloTime = std::filesystem::last_write_time(context.outputDir / "AUDIO/Test/en/hello.mp3");
    const auto itSize = std::filesystem::file_size(context.outputDir / "AUDIO/Test/en/it.mp3");
    // Only "about" is reworded. hello.mp3 does not speak it and must keep its time; it.mp3 does,
    // and the longer wording must make it larger.
    write("texts/en.txt", "about = All about the game\nit_is = It is %s.\nhello = Hello\n");
    ASSERT_TRUE(run("narration"));
    EXPECT_EQ(std::filesystem::last_write_time(context.outputDir / "AUDIO/Test/en/hello.mp3"), helloTime);
    EXPECT_GT(std::filesystem::file_size(context.outputDir / "AUDIO/Test/en/it.mp3"), itSize);
}

TEST_F(GeneratorErrors, MalformedLineFileFails) {
    // The root element is never closed, so the file is not well-formed XML.
    write("lines/stories/fg1_storyline.xml", "<storyline><storyid>0</storyid>");
    // The other line folders exist but stay empty, which leaves the malformed file as the one
    // thing wrong with the set.
    for (const char* folder : {"more_info", "free_playing", "games"})
        std::filesystem::create_directories(context.assetsDir / "lines" / folder);
    EXPECT_FALSE(run("lines"));
    EXPECT_FALSE(exists("stories/fg1_storyline.xml"));
}

} // namespace
