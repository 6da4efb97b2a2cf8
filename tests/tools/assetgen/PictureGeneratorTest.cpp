/*
 * Runs the picture generator over a small assets folder in a temporary directory and checks the
 * files it publishes. A test writes a manifest, calls run() and then inspects the output; several
 * change the manifest or the context and run again to see what is redrawn. Output folder and
 * context live as long as the test object, so a later run builds on the results of the earlier
 * one.
 */
#include "tests/engine/TemporaryFolder.h"
#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Runs the registered picture generator over a small assets folder of its own.
class PictureGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root / "assets" / "pictures" / "templates");
        fs::create_directories(m_root / "assets" / "pictures" / "fragments");
        write("templates/box.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{W}}\" height=\"{{H}}\" "
              "viewBox=\"0 0 {{W}} {{H}}\"><rect width=\"{{W}}\" height=\"{{H}}\" "
              "fill=\"{{c1}}\"/></svg>");
        // More than one job by default, so the ordinary tests also go through threaded drawing.
        m_context.assetsDir = m_root / "assets";
        m_context.outputDir = m_root / "out";
        m_context.jobs = 2;
    }

    void write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(writeTextAtomically(m_root / "assets" / "pictures" / relative, text));
    }
    // Picks the generator by its registered name. ADD_FAILURE is needed besides the false result,
    // because the test of broken sources expects false and would otherwise pass with no generator
    // at all.
    bool run() {
        for (const auto& generator : generators())
            if (generator.name == "pictures")
                return generator.generate(m_context);
        ADD_FAILURE() << "no pictures generator registered";
        return false;
    }
    fs::path output(const std::string& folder, const char* set, const std::string& name) const {
        return m_context.outputDir / "Resources_Gen" / folder / set / name;
    }
    // Pictures are published by renaming a new file over the old one, so a redrawn picture is a new inode.
    static ino_t inode(const fs::path& path) {
        struct stat info {};
        // 0 stands for a file that is not there.
        return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Gives 0 x 0 for a missing or unreadable file, which then fails the comparison with the
    // expected size.
    static std::pair<int, int> size(const fs::path& path) {
        int w = 0, h = 0;
        gdk_pixbuf_get_file_info(path.c_str(), &w, &h);
        return {w, h};
    }

    TemporaryFolder m_folder;
    // Declared after m_folder because its initialiser reads that folder's path.
    const fs::path m_root{m_folder.path()};
    Context m_context;
};

// The sets scale by 320 / 768, 1 and 2: a width of 768 becomes 320, 768 and 1536, and 96 x 48
// becomes 40 x 20 in the smallest.
TEST_F(PictureGeneratorTest, DrawsEveryPictureInTheThreeSetsAtTheirScales) {
    write("a.pictures", "[Menu]\nbox_{1,2}.png | box | 768x384 | c1=#ff0000\n[ORBA Park/PG2]\nphoto.jpg | "
                        "box | 96x48 | c1=blue\n");
    ASSERT_TRUE(run());
    EXPECT_EQ(size(output("Menu", "resources-phone", "box_1.png")), std::make_pair(320, 160));
    EXPECT_EQ(size(output("Menu", "resources-phonehd", "box_2.png")), std::make_pair(768, 384));
    EXPECT_EQ(size(output("Menu", "resources-tablethd", "box_2.png")), std::make_pair(1536, 768));
    EXPECT_EQ(size(output("ORBA Park/PG2", "resources-phone", "photo.jpg")), std::make_pair(40, 20));
    std::string index;
    ASSERT_TRUE(readText(m_context.outputDir / "Resources_Gen" / "pictures.txt", index));
    // The index has one line per picture, not per set, and records the design size from the
    // manifest.
    EXPECT_EQ(index, "Menu|box_1.png|768|384\nMenu|box_2.png|768|384\nORBA Park/PG2|photo.jpg|96|48\n");
}

TEST_F(PictureGeneratorTest, RedrawsOnlyWhatChangedAndDropsWhatIsGone) {
    write("a.pictures", "[Menu]\nkeep.png | box | 10x10 | c1=#ff0000\nchange.png | box | 10x10 | c1=#00ff00\n"
                        "gone.png | box | 10x10 | c1=#0000ff\n");
    ASSERT_TRUE(run());
    const auto keep = output("Menu", "resources-phonehd", "keep.png");
    const auto change = output("Menu", "resources-phonehd", "change.png");
    // Taken before the second run, since the paths stay the same and only the inode tells a
    // redrawn file from a kept one.
    const auto keptFile = inode(keep);
    const auto changedFile = inode(change);

    // Keeps the first picture as it was, gives the second a new colour and leaves out the third.
    write("a.pictures",
          "[Menu]\nkeep.png | box | 10x10 | c1=#ff0000\nchange.png | box | 10x10 | c1=#00ffff\n");
    ASSERT_TRUE(run());
    EXPECT_EQ(inode(keep), keptFile);
    // The new file is written while the old one still exists, so it cannot have the same inode
    // number.
    EXPECT_NE(inode(change), changedFile);
    EXPECT_FALSE(fs::exists(output("Menu", "resources-phonehd", "gone.png")));

    // With force set, even a picture whose source has not changed is drawn again.
    m_context.force = true;
    ASSERT_TRUE(run());
    EXPECT_NE(inode(keep), keptFile);
}

TEST_F(PictureGeneratorTest, DrawingIsDeterministicWhateverTheNumberOfThreads) {
    write("a.pictures", "[Menu]\nbox_{1..6}.png | box | 64x48 | c1=#12$1456\n");
    m_context.jobs = 1;
    ASSERT_TRUE(run());
    std::string first, second;
    ASSERT_TRUE(readText(output("Menu", "resources-tablethd", "box_4.png"), first));
    m_context.jobs = 4;
    // Without force the second run would keep the unchanged file, and the comparison would be of
    // the first drawing with itself.
    m_context.force = true;
    ASSERT_TRUE(run());
    ASSERT_TRUE(readText(output("Menu", "resources-tablethd", "box_4.png"), second));
    EXPECT_EQ(first, second);
}

// The manifest is the same in both runs, so an unchanged source alone must not be enough to skip a
// picture; its output file has to exist too.
TEST_F(PictureGeneratorTest, AMissingPictureIsDrawnAgain) {
    write("a.pictures", "[Menu]\nbox.png | box | 10x10 | c1=#ff0000\n");
    ASSERT_TRUE(run());
    fs::remove(output("Menu", "resources-phone", "box.png"));
    ASSERT_TRUE(run());
    EXPECT_TRUE(fs::exists(output("Menu", "resources-phone", "box.png")));
}

TEST_F(PictureGeneratorTest, FailsOnBrokenSources) {
    const char* broken[] = {
        "[Menu]\nbox.png | nosuchtemplate | 10x10\n",                // unknown template
        "[Menu]\nbox.png | box | 10x10\n",                           // c1 not given
        "[Menu]\nbox.png | box | 10x10 | c1=\"<\"\n",                // not an SVG any more
        "[Menu]\nbox.png | box | ten\n",                             // bad manifest line
        "[Menu]\nbox.png | box | 10x10 | c1=#ff0000 iconsize=big\n", // a number that is none
    };
    for (const char* manifest : broken) {
        // Each case replaces the same manifest file, so just one fault is present per run.
        write("a.pictures", manifest);
        EXPECT_FALSE(run()) << manifest;
    }
}

} // namespace
} // namespace assetgen
