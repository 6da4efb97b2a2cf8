/*
 * Checks that a save collects its data in a temporary file next to the target and replaces the
 * target only on commit, and that a sweep clears what interrupted saves left behind. The name rule
 * joins these parts: the suffix a save gives its temporary file is the one isTemporaryName accepts
 * and the sweep goes by. Tests that touch the disk compare whole folder listings, so an unexpected
 * extra file fails them as well. The last test turns to TemporaryFolder itself and to child
 * processes that end without cleanup.
 */
#include "engine/services/AtomicFile.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using engine::AtomicFile;

namespace {

// Lists one level of the folder, subfolders included. The iteration order of directory_iterator is
// unspecified, so the names are sorted to make the result comparable with a fixed list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary name is a non-empty target name, then ".tmp-", then exactly six letters or digits up
// to the end. Five or seven characters, a "!" among them, or a further ".bak" all make it an
// ordinary name.
TEST(AtomicFileNameTest, OnlyTheNamesSavesCreateCountAsTemporary) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {{"UserDefault.xml.tmp-a1B2c3", true},
                 {"PlayerProfiles.xml.tmp-XXXXXX", true},
                 {"QTX_17.jpg.tmp-000000", true},
                 {"UserDefault.xml", false},
                 {"UserDefault.xml.tmp-a1B2c", false},
                 {"UserDefault.xml.tmp-a1B2c34", false},
                 {"UserDefault.xml.tmp-a1B2c!", false},
                 {"UserDefault.xml.tmp-a1B2c3.bak", false},
                 {".tmp-abcdef", false},
                 {"notes.tmp_abcdef", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AtomicFile::isTemporaryName(c.name), c.temporary) << c.name;
    }
}

TEST(AtomicFileTest, UncommittedSaveLeavesTheTargetAndNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string target = folder.write("save.xml", "old");
    {
        // The inner scope makes the destructor run without a commit, which must drop the temporary
        // file and leave "old" in place.
        AtomicFile file(target);
        ASSERT_TRUE(file.isOpen()) << file.getError();
        EXPECT_TRUE(file.write("new, but never committed"));
        EXPECT_TRUE(
            AtomicFile::isTemporaryName(std::filesystem::path(file.getTemporaryPath()).filename().string()));
    }
    EXPECT_EQ(TemporaryFolder::read(target), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.xml"});

    AtomicFile file(target);
    ASSERT_TRUE(file.write("new") && file.commit()) << file.getError();
    EXPECT_EQ(TemporaryFolder::read(target), "new");
    // The finished file has to be readable for other users, so an owner-only mode on the temporary
    // file must not survive into the target.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.xml"});
}

TEST(AtomicFileTest, SweepRemovesLeftoversButNotALiveSaveNorOtherFiles) {
    TemporaryFolder folder;
    folder.write("UserDefault.xml", "kept");
    folder.write("UserDefault.xml.tmp-a1b2c3", "<userDefault><entry key=\"half");
    folder.write("PlayerProfiles.xml.tmp-Zz9Yy8", "");
    folder.write("notes.tmp-abc", "not ours");
    folder.write("sub/UserDefault.xml.tmp-q1w2e3", "below the folder");
    // The name fits the rule, but it belongs to a folder, and the sweep must leave folders alone.
    std::filesystem::create_directory(folder.path() + "folder.tmp-abcdef");

    // Opened before the sweep, so its temporary file is on disk with a matching name while the
    // sweep runs.
    AtomicFile live(folder.path() + "PlayerProfiles.xml");
    ASSERT_TRUE(live.isOpen()) << live.getError();
    const std::string liveName = std::filesystem::path(live.getTemporaryPath()).filename().string();

    // The two are the UserDefault and PlayerProfiles leftovers. "notes.tmp-abc" has only three
    // characters after the dash, and the file in "sub" lies below the swept level.
    EXPECT_EQ(AtomicFile::removeStaleTemporaryFiles(folder.path()), 2);
    std::vector<std::string> expected = {"UserDefault.xml", "folder.tmp-abcdef", "notes.tmp-abc", "sub",
                                         liveName};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);

    // The save that was running when the sweep came still completes.
    ASSERT_TRUE(live.write("<PlayerProfiles/>") && live.commit()) << live.getError();
    EXPECT_EQ(TemporaryFolder::read(folder.path() + "PlayerProfiles.xml"), "<PlayerProfiles/>");
    EXPECT_EQ(AtomicFile::removeStaleTemporaryFiles(folder.path() + "no such folder"), 0);
}

} // namespace

namespace {

// The folders of this test's process and of the children its death tests start.
std::vector<std::string> foldersOfThisTest() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (entry.path().filename().string().find(
                "TemporaryFolderTest-DeathTestChildrenLeaveNothingBehind") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

TEST(TemporaryFolderTest, DeathTestChildrenLeaveNothingBehind) {
    // In this style the child starts the test program anew and runs this test from its beginning
    // up to the EXPECT_EXIT statement. GoogleTest restores the flag after the test.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    {
        TemporaryFolder folder;
        folder.write("kept.xml", "<x/>");
        // A child that ends the way a killed save does: without running a single destructor.
        EXPECT_EXIT(
            {
                TemporaryFolder own;
                own.write("half.xml.tmp-abcdef", "<x");
                ::_exit(3);
            },
            testing::ExitedWithCode(3), "");
        // The child has built both folder and own by the time it exits, yet it may add just one
        // entry to the temporary directory.
        EXPECT_EQ(foldersOfThisTest().size(), 2u) << "the test's own folder and the child's";
    }
    EXPECT_TRUE(foldersOfThisTest().empty());
}

} // namespace
