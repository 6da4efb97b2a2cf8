/*
 * Feeds short manifest texts to the parser and checks the picture entries or the error it
 * produces. A text consists of [folder] lines and picture lines with fields split by |, and braces
 * in a name expand one line into several entries. Error cases run as a table and match only a
 * piece of the message, so the rest of the wording may change. The parser keeps its entries
 * between calls, which is what makes names clash across files.
 */
#include "tools/assetgen/Manifest.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

TEST(Manifest, ReadsFolderNameTemplateSizeAndParameters) {
    Manifest manifest;
    ASSERT_TRUE(manifest.parseText("# comment\n[ORBA Park/Fahrt]\n"
                                   "Fahrt- Bank.png | art | 200x170 | art=@p_bench fit=\"xMidYMax meet\"\n",
                                   "test.pictures"))
        << manifest.error();
    ASSERT_EQ(manifest.entries().size(), 1u);
    const PictureEntry& entry = manifest.entries()[0];
    EXPECT_EQ(entry.folder, "ORBA Park/Fahrt");
    EXPECT_EQ(entry.name, "Fahrt- Bank.png");
    EXPECT_EQ(entry.templateName, "art");
    EXPECT_EQ(entry.width, 200);
    EXPECT_EQ(entry.height, 170);
    EXPECT_EQ(entry.params.at("fit"), "xMidYMax meet");
    EXPECT_EQ(entry.origin, "test.pictures:3");
}

// Three groups of two choices give 2 * 2 * 2 = 8 pictures, from the first choice of each group to
// the last. $1 to $3 stand for the choices made, so c=#$1$2 becomes #24 for 2_arrow_4_f.png.
TEST(Manifest, ExpandsGroupsAndRangesWithTheirChoicesInTheValues) {
    Manifest manifest;
    ASSERT_TRUE(manifest.parseText(
        "[Menu]\n"
        "{0,2}_arrow_{3..4}_{r,f}.png | arrow | 1024x768 | layout=$1 to=$2 suffix=$3 c=#$1$2\n",
        "t"))
        << manifest.error();
    ASSERT_EQ(manifest.entries().size(), 8u);
    const PictureEntry& last = manifest.entries().back();
    EXPECT_EQ(last.name, "2_arrow_4_f.png");
    EXPECT_EQ(last.params.at("layout"), "2");
    EXPECT_EQ(last.params.at("to"), "4");
    EXPECT_EQ(last.params.at("suffix"), "f");
    EXPECT_EQ(last.params.at("c"), "#24");
    EXPECT_EQ(manifest.entries()[0].name, "0_arrow_3_r.png");
}

struct BadManifest {
    const char* text;
    const char* expectedInError;
};

// Names a case by its expected message in the test output, where GoogleTest would otherwise show
// the bytes of two pointers.
void PrintTo(const BadManifest& c, std::ostream* os) {
    *os << c.expectedInError;
}

class ManifestErrors : public testing::TestWithParam<BadManifest> {};

TEST_P(ManifestErrors, RejectsWithTheLineAndTheReason) {
    Manifest manifest;
    EXPECT_FALSE(manifest.parseText(GetParam().text, "bad.pictures"));
    EXPECT_NE(manifest.error().find(GetParam().expectedInError), std::string::npos) << manifest.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestErrors,
    testing::Values(BadManifest{"a.png | art | 10x10\n", "bad.pictures:1: picture before any [folder]"},
                    BadManifest{"[Menu]\na.png | art | 10by10\n", "bad.pictures:2: bad size"},
                    BadManifest{"[Menu]\na.png | art | 0x10\n", "bad size"},
                    BadManifest{"[Menu]\na.png | art\n", "expected 'name | template"},
                    BadManifest{"[Menu]\na.png | art | 10x10 | novalue\n", "without '='"},
                    BadManifest{"[Menu]\na.png | art | 10x10 | k=1 k=2\n", "given twice"},
                    BadManifest{"[Menu]\na.png | art | 10x10 | t=\"open\n", "unterminated quote"},
                    BadManifest{"[Menu]\na_{1..x}.png | art | 10x10\n", "bad group"},
                    BadManifest{"[Menu]\na_{1,2.png | art | 10x10\n", "without '}'"},
                    BadManifest{"[../outside]\na.png | art | 10x10\n", "must stay below Resources_Gen"},
                    BadManifest{"[Menu]\nsub/a.png | art | 10x10\n", "bad picture name"},
                    BadManifest{"[Menu]\na.png | art | 10x10\n[Common]\na.png | art | 20x20\n",
                                "bad.pictures:4: picture 'a.png' is already defined at bad.pictures:2"}));

TEST(Manifest, NamesMustBeUniqueAcrossManifestFiles) {
    Manifest manifest;
    ASSERT_TRUE(manifest.parseText("[Menu]\nshared_{1..3}.png | art | 10x10\n", "first.pictures"));
    // Parsed into the same Manifest on purpose. shared_2.png exists only through the range {1..3},
    // so the clash is found among expanded names and traced to the line of the range.
    EXPECT_FALSE(manifest.parseText("[Common]\nshared_2.png | art | 10x10\n", "second.pictures"));
    EXPECT_NE(manifest.error().find("first.pictures:2"), std::string::npos) << manifest.error();
}

} // namespace
} // namespace assetgen
