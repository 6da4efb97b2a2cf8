/*
 * Exercises name lookup through search paths and the asset root, along with the folder, rename,
 * remove, read and atomic write helpers. Everything goes through the single shared FileUtils
 * instance, so the fixture saves its settings, points it at an empty temporary asset tree and
 * restores it in TearDown. Lookup is driven by a table in which each case names the search paths,
 * the files to create and the expected match. The remaining tests build the few files they need
 * themselves.
 */
#include "engine/services/FileUtils.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using engine::FileUtils;

namespace {

// Points the shared instance at a per-test asset tree and restores it afterwards.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = files.getAssetRoot();
        m_savedPaths = files.getSearchPaths();
        // No writable path is set here, but one test changes it, so it is saved along with the
        // others.
        m_savedWritable = files.getWritablePath();
        files.setAssetRoot(assets.path());
        // With no search paths, a relative name can be found only below the asset root, unless a
        // test adds entries.
        files.setSearchPaths({});
    }
    // Runs before the members are destroyed, so the shared instance stops pointing at assets while
    // that folder still exists.
    void TearDown() override {
        files.setAssetRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
        files.setWritablePath(m_savedWritable);
    }

    FileUtils& files = FileUtils::getInstance();
    TemporaryFolder assets;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
    std::string m_savedWritable;
};

TEST_F(FileUtilsTest, AssetRootIsAbsoluteWithTrailingSlash) {
    EXPECT_EQ(files.getAssetRoot(), assets.path());
    // The folder "sub" is never created, so resolving the ".." must not depend on it being there.
    files.setAssetRoot(assets.path() + "sub/../");
    EXPECT_EQ(files.getAssetRoot(), assets.path());
}

// One lookup: the files are created below the asset root first, then request is resolved through
// searchPaths in their given order.
struct LookupCase {
    const char* what;
    std::vector<std::string> searchPaths;
    std::vector<std::string> files;
    std::string request;
    std::string expected; // relative to the asset root; empty = not found
};

void PrintTo(const LookupCase& value, std::ostream* out) {
    *out << value.what;
}

// Takes the shared-instance setup from FileUtilsTest and adds only the parameter, because a second
// testing::Test base would clash.
class FileUtilsLookupTest : public FileUtilsTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(FileUtilsLookupTest, FindsTheFirstMatch) {
    const LookupCase& lookup = GetParam();
    for (const std::string& file : lookup.files) {
        // Each file holds its own relative path, so reading it back later tells which of several
        // equally named files was found.
        assets.write(file, file);
    }
    files.setSearchPaths(lookup.searchPaths);
    testing::internal::CaptureStderr();
    const std::string full = files.fullPathForFilename(lookup.request);
    const std::string message = testing::internal::GetCapturedStderr();
    // A message is due exactly when the request contains "../". An ordinary miss stays silent.
    EXPECT_EQ(message.empty(), lookup.request.find("../") == std::string::npos) << message;
    if (lookup.expected.empty()) {
        EXPECT_EQ(full, "");
        EXPECT_FALSE(files.isFileExist(lookup.request));
    } else {
        EXPECT_EQ(full, assets.path() + lookup.expected);
        EXPECT_TRUE(files.isFileExist(lookup.request));
        // Reading by the short name must take the same route as the lookup. For "first entry wins"
        // the content is "one/x.png", not "two/x.png".
        EXPECT_EQ(files.getStringFromFile(lookup.request).value_or("<none>"), lookup.expected);
    }
}

// Entries are tried in order and the asset root comes last. Names match by exact case, and a
// folder never counts as a file. A parent segment is refused even where the path would lead to an
// existing file: "Menu/../Menu/x.png" is not found although "Menu/x.png" exists, while the dots in
// "a..b.png" do no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUtilsLookupTest,
    testing::Values(
        LookupCase{"entry without trailing slash",
                   {"AUDIO/Common"},
                   {"AUDIO/Common/click.mp3"},
                   "click.mp3",
                   "AUDIO/Common/click.mp3"},
        LookupCase{"entry with trailing slash", {"Menu/"}, {"Menu/a.png"}, "a.png", "Menu/a.png"},
        LookupCase{"first entry wins", {"one", "two"}, {"one/x.png", "two/x.png"}, "x.png", "one/x.png"},
        LookupCase{"later entry when earlier lacks it", {"one", "two"}, {"two/x.png"}, "x.png", "two/x.png"},
        LookupCase{"spaces in folder and file names",
                   {"Resources_Gen/ORBA Park/Character/resources-phonehd"},
                   {"Resources_Gen/ORBA Park/Character/resources-phonehd/Fun Park - Didori  big.png"},
                   "Fun Park - Didori  big.png",
                   "Resources_Gen/ORBA Park/Character/resources-phonehd/Fun Park - Didori  big.png"},
        LookupCase{"asset root is the last fallback",
                   {"Menu"},
                   {"localization.xml"},
                   "localization.xml",
                   "localization.xml"},
        LookupCase{"relative name with folders through an entry",
                   {"lines"},
                   {"lines/stories/fg1.xml"},
                   "stories/fg1.xml",
                   "lines/stories/fg1.xml"},
        LookupCase{"relative name with folders from the root",
                   {"Menu"},
                   {"stories/fg1.xml"},
                   "stories/fg1.xml",
                   "stories/fg1.xml"},
        LookupCase{"case-sensitive name", {"Menu"}, {"Menu/Button.png"}, "button.png", ""},
        LookupCase{"case-sensitive entry", {"menu"}, {"Menu/Button.png"}, "Button.png", ""},
        LookupCase{"folders are not files", {"Menu"}, {"Menu/sub/x.png"}, "sub", ""},
        LookupCase{"empty name", {"Menu"}, {"Menu/x.png"}, "", ""},
        LookupCase{"dots inside a name are fine", {"Menu"}, {"Menu/a..b.png"}, "a..b.png", "Menu/a..b.png"},
        LookupCase{"parent segment is refused", {"Menu"}, {"secret.txt"}, "../secret.txt", ""},
        LookupCase{"parent segment inside is refused", {"Menu"}, {"Menu/x.png"}, "Menu/../Menu/x.png", ""},
        LookupCase{"missing everywhere", {"Menu"}, {"Menu/x.png"}, "y.png", ""}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        // Test names allow only letters, digits and underscores, so "first entry wins" becomes
        // "first_entry_wins". Two descriptions that differ only in other characters would collide.
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast is needed because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST_F(FileUtilsTest, AbsoluteEntriesAndNamesAreUsedAsTheyAre) {
    TemporaryFolder writable;
    const std::string photo = writable.write("Fotos/Fotos/QTX_1.png", "photo");
    // The first entry lies outside the asset root and must not be joined to it, while "Menu"
    // remains relative.
    files.setSearchPaths({writable.path() + "Fotos/Fotos", "Menu"});
    EXPECT_EQ(files.fullPathForFilename("QTX_1.png"), photo);
    EXPECT_EQ(files.fullPathForFilename(photo), photo);
    EXPECT_TRUE(files.isAbsoluteFileExist(photo));
    EXPECT_FALSE(files.isAbsoluteFileExist(writable.path() + "none.png"));
    // A full path to a missing file gives an empty string instead of the path itself.
    EXPECT_EQ(files.fullPathForFilename(writable.path() + "none.png"), "");
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    // Neither "data" nor "deeper" exists yet, so setting the path has to create both levels.
    const std::string folder = assets.path() + "data/deeper";
    files.setWritablePath(folder);
    EXPECT_EQ(files.getWritablePath(), folder + "/");
    EXPECT_TRUE(files.isDirectoryExist(files.getWritablePath()));
}

TEST_F(FileUtilsTest, DirectoriesRelativeToTheAssetRootOrAbsolute) {
    assets.write("packs/one/file.txt", "x");
    EXPECT_TRUE(files.isDirectoryExist("packs/one"));
    EXPECT_TRUE(files.isDirectoryExist(assets.path() + "packs"));
    EXPECT_FALSE(files.isDirectoryExist("packs/one/file.txt"));
    EXPECT_FALSE(files.isDirectoryExist("packs/two"));
    // Missing parents are created too: "packs" is there, "two" and "three" are not.
    EXPECT_TRUE(files.createDirectory(assets.path() + "packs/two/three"));
    EXPECT_TRUE(files.isDirectoryExist("packs/two/three"));
}

TEST_F(FileUtilsTest, RemoveAndRename) {
    const std::string from = assets.write("a.txt", "a");
    const std::string to = assets.path() + "b.txt";
    EXPECT_TRUE(files.renameFile(from, to));
    EXPECT_FALSE(files.isAbsoluteFileExist(from));
    EXPECT_TRUE(files.removeFile(to));
    EXPECT_FALSE(files.isAbsoluteFileExist(to));
    // The file is already gone, so removing it again, or renaming from the old name, must return
    // false.
    EXPECT_FALSE(files.removeFile(to));
    EXPECT_FALSE(files.renameFile(from, to));
}

TEST_F(FileUtilsTest, ReadsBytesExactly) {
    // The length is given because construction from the literal alone would stop at the zero byte
    // after 10 characters. Counted out it is 4 + 2 + 4 + 1 + 4 = 15.
    const std::string bytes("line\r\nwith\0zero", 15);
    const std::string path = assets.write("raw.bin", bytes);
    EXPECT_EQ(files.getStringFromFile(path), bytes);
    EXPECT_EQ(files.getStringFromFile("raw.bin"), bytes);
    EXPECT_EQ(files.getStringFromFile("absent.bin"), std::nullopt);
    assets.write("empty.txt", "");
    // An empty file is a successful read with an empty string, distinct from the nullopt of an
    // absent one.
    EXPECT_EQ(files.getStringFromFile("empty.txt"), std::string());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    // "new folder" does not exist, so the first write must create it; the second then meets an
    // existing target.
    const std::string path = assets.path() + "new folder/save.xml";
    ASSERT_TRUE(files.writeStringToFileAtomically("first", path));
    ASSERT_TRUE(files.writeStringToFileAtomically("second", path));
    EXPECT_EQ(TemporaryFolder::read(path), "second");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.path() + "new folder")) {
        (void)entry;
        ++entries;
    }
    // The one entry is save.xml; a leftover temporary file beside it would raise the count.
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, AtomicWriteFailureKeepsTheTargetAndSaysSo) {
    // A folder in the way of the parent path cannot be created, so the write must fail cleanly.
    assets.write("blocker", "file, not folder");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.writeStringToFileAtomically("x", assets.path() + "blocker/save.xml"));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("blocker/save.xml"), std::string::npos) << message;
}

} // namespace
