/*
 * Checks that the shared settings store saves, reloads and recovers its values, using a real XML
 * file in a temporary folder. The store is a single instance, so the fixture points it at a fresh
 * path before a test and puts the old path back afterwards. A typical test sets values, calls
 * flush() to write them and then reload(), so that what it reads next comes from the disk and not
 * from memory. Tests of damaged files write the content themselves, call reload() and look at what
 * it printed to stderr.
 */
#include "engine/services/UserDefault.h"

#include "engine/services/DamagedFileKeeper.h"
#include "engine/services/DictionaryFile.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using engine::UserDefault;

namespace {

// The shared store pointed at a settings file in a per-test folder; reload() reads it back as a
// new run of the game would.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        // The store outlives the test, so its path must be remembered before it is changed.
        m_savedPath = store.getFilePath();
        // The name is appended without a separator, so folder.path() has to end in one.
        path = folder.path() + "UserDefault.xml";
        store.setFilePath(path);
    }
    // Runs before the fixture's members are destroyed, so the store no longer points into the
    // folder when that goes away.
    void TearDown() override { store.setFilePath(m_savedPath); }

    // Relies on setFilePath() reading the file again even when the path is the one already set,
    // and dropping the values held in memory.
    void reload() { store.setFilePath(path); }

    UserDefault& store = UserDefault::getInstance();
    TemporaryFolder folder;
    std::string path;

private:
    std::string m_savedPath;
};

TEST_F(UserDefaultTest, DefaultsWhenNothingIsStored) {
    EXPECT_FALSE(store.hasKey("LastSignedInPlayer"));
    // The fallbacks -1, true, 0.5 and "none" differ from zero, false and empty, so a store that
    // ignored the argument would fail here.
    EXPECT_EQ(store.getIntegerForKey("LastSelectedStoryPackage", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("flag", true));
    EXPECT_FLOAT_EQ(store.getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.getStringForKey("LastSignedInPlayer", "none"), "none");
}

// One row of the key test. The what text becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Key {
    const char* what;
    const char* key;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as Key. A
// failure then shows the short name.
void PrintTo(const Key& value, std::ostream* out) {
    *out << value.what;
}

class UserDefaultKeyTest : public UserDefaultTest, public testing::WithParamInterface<Key> {};

TEST_P(UserDefaultKeyTest, EveryTypeSurvivesARestart) {
    // The suffixes b, i, f and s make four separate entries from one key, so the types do not
    // overwrite each other.
    const std::string key = GetParam().key;
    store.setBoolForKey(key + "b", true);
    store.setIntegerForKey(key + "i", -123456);
    // 0.1f has no exact binary form. It is compared with EXPECT_EQ after the restart, so the saved
    // text must carry enough digits to give back the very same float.
    store.setFloatForKey(key + "f", 0.1f);
    // Mixes characters that XML has to escape with letters that take several bytes in UTF-8.
    store.setStringForKey(key + "s", "Anna & <Ben> \"ü\" ∞");
    ASSERT_TRUE(store.flush());

    // Moving to a file that does not exist empties the store first. Without this step the reads
    // below could be answered from values still in memory.
    store.setFilePath(folder.path() + "other.xml");
    EXPECT_FALSE(store.hasKey(key + "b"));
    reload();
    EXPECT_TRUE(store.getBoolForKey(key + "b", false));
    EXPECT_EQ(store.getIntegerForKey(key + "i"), -123456);
    EXPECT_EQ(store.getFloatForKey(key + "f"), 0.1f);
    EXPECT_EQ(store.getStringForKey(key + "s"), "Anna & <Ben> \"ü\" ∞");
}

// The keys hold what could break when written as an attribute value: a double space that must not
// shrink to one, markup characters, both kinds of quote and non-ASCII letters.
INSTANTIATE_TEST_SUITE_P(Keys, UserDefaultKeyTest,
                         testing::Values(Key{"plain", "LastSelectedStoryPackage"},
                                         Key{"spaces", "si3 Die Reise  zum Park 2"},
                                         Key{"url", "https://assets.example.org/packs/park.zip:version1"},
                                         Key{"markup", "a<b>&\"c'"}, Key{"umlauts", "Zürich Übung"}),
                         [](const testing::TestParamInfo<Key>& info) {
                             // The key itself cannot serve as the test name, because GoogleTest
                             // does not accept spaces or punctuation there.
                             return std::string(info.param.what);
                         });

TEST_F(UserDefaultTest, StringValuesKeepWhitespaceAndLineBreaksAndEmptiness) {
    store.setStringForKey("spaced", "  two\nlines  ");
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());
    reload();
    EXPECT_EQ(store.getStringForKey("spaced"), "  two\nlines  ");
    // An empty string is a stored value and not a missing one, so the key exists and the default
    // below must not be used.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, OverwriteAndDeleteArePersisted) {
    store.setIntegerForKey("n", 1);
    store.setStringForKey("gone", "x");
    // Both entries reach the disk first, so the second flush() has to replace one and remove the
    // other in an existing file.
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("n", 2);
    store.deleteValueForKey("gone");
    ASSERT_TRUE(store.flush());
    reload();
    EXPECT_EQ(store.getIntegerForKey("n"), 2);
    EXPECT_FALSE(store.hasKey("gone"));
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotSaved) {
    store.setIntegerForKey("n", 1);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("n", 5);
    // The 5 exists only in memory. Switching the path must neither save it nor keep it, so the
    // flushed 1 comes back.
    reload();
    EXPECT_EQ(store.getIntegerForKey("n"), 1);
}

TEST_F(UserDefaultTest, ValueOfAnotherTypeGivesTheDefault) {
    store.setStringForKey("word", "hello");
    // "hello" cannot be read as a number or a bool, so the caller's default is returned. The
    // integer 12 below does convert, to "12" and to 12.0.
    EXPECT_EQ(store.getIntegerForKey("word", 9), 9);
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_FLOAT_EQ(store.getFloatForKey("word", 2.5f), 2.5f);
    store.setIntegerForKey("number", 12);
    EXPECT_EQ(store.getStringForKey("number"), "12");
    EXPECT_FLOAT_EQ(store.getFloatForKey("number"), 12.0f);
}

TEST_F(UserDefaultTest, InterruptedSaveLeavesThePreviousFileIntact) {
    store.setStringForKey("LastSignedInPlayer", "Anna");
    ASSERT_TRUE(store.flush());
    const std::string before = TemporaryFolder::read(path);

    // A save that died after writing its temporary file and before the rename.
    folder.write("UserDefault.xml.tmp-a1b2c3", "<?xml version=\"1.0\"?><userDefault><entry key=\"Last");
    reload();
    // Comparing the whole file shows that loading neither rewrites it nor takes up the leftover
    // beside it.
    EXPECT_EQ(TemporaryFolder::read(path), before);
    EXPECT_EQ(store.getStringForKey("LastSignedInPlayer"), "Anna");

    // The next save still succeeds beside the leftover.
    store.setStringForKey("LastSignedInPlayer", "Ben");
    ASSERT_TRUE(store.flush());
    reload();
    EXPECT_EQ(store.getStringForKey("LastSignedInPlayer"), "Ben");
}

TEST_F(UserDefaultTest, FilePathTakesASuffixForASiblingFile) {
    // The game keeps a player's own list beside the store, named by appending to the store's path.
    store.setIntegerForKey("n", 3);
    ASSERT_TRUE(store.flush());
    // The suffix follows the full file name, giving "UserDefault.xmlBalancingPaths7.xml". It
    // contains no separator, so the file stays in the same folder.
    const std::string sibling = store.getFilePath() + "BalancingPaths" + "7" + ".xml";
    engine::DictionaryFile photos;
    photos.setValue(folder.path() + "QTX_1.png", folder.path() + "QTX_1.png");
    ASSERT_TRUE(photos.write(sibling));
    reload();
    EXPECT_EQ(store.getIntegerForKey("n"), 3);
    EXPECT_EQ(engine::DictionaryFile::read(sibling).size(), 1u);
    EXPECT_EQ(std::filesystem::path(sibling).parent_path(), std::filesystem::path(path).parent_path());
}

// One row of the damaged file test. The content is a plain C string, so a zero byte inside it
// would cut it short.
struct Corrupt {
    const char* what;
    const char* content;
};

void PrintTo(const Corrupt& value, std::ostream* out) {
    *out << value.what;
}

class UserDefaultCorruptTest : public UserDefaultTest, public testing::WithParamInterface<Corrupt> {};

TEST_P(UserDefaultCorruptTest, GivesDefaultsWithOneMessageNamingTheFile) {
    folder.write("UserDefault.xml", GetParam().content);
    // Only the load is captured, so the line count below covers the messages of that one call.
    testing::internal::CaptureStderr();
    reload();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getIntegerForKey("LastSelectedStoryPackage", -1), -1);
    EXPECT_EQ(store.getStringForKey("LastSignedInPlayer", "none"), "none");
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // One newline means one line: a damaged file must not print a message for each problem found
    // in it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // Every player's progress lives in this file: a damaged one is kept aside, never written over.
    const std::string damaged = GetParam().content;
    const std::string keptAs = path + engine::DamagedFileKeeper::kSuffix;
    // An empty file holds nothing worth keeping, so no copy is expected.
    if (damaged.empty()) {
        EXPECT_FALSE(std::filesystem::exists(keptAs));
    } else {
        EXPECT_EQ(TemporaryFolder::read(keptAs), damaged);
        EXPECT_NE(message.find("kept as " + keptAs + "; using default settings"), std::string::npos)
            << message;
    }

    // Saving afterwards writes a good file beside the kept copy.
    store.setIntegerForKey("LastSelectedStoryPackage", 1);
    ASSERT_TRUE(store.flush());
    reload();
    EXPECT_EQ(store.getIntegerForKey("LastSelectedStoryPackage", -1), 1);
    // The save must leave the kept copy as it was, since it is now the only place with the old
    // content.
    if (!damaged.empty()) {
        EXPECT_EQ(TemporaryFolder::read(keptAs), damaged);
    }
}

// The first two rows are not complete XML, and the third has no content. The last is well-formed
// but has the wrong root element, so its entry must not be read although the key matches.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultCorruptTest,
    testing::Values(Corrupt{"truncated", "<?xml version=\"1.0\"?><userDefault><entry key=\"LastSel"},
                    Corrupt{"binary", "\x89PNG\r\n\x1a\n\x01\x02"}, Corrupt{"empty", ""},
                    Corrupt{"other_root",
                            "<settings><entry key=\"LastSelectedStoryPackage\">1</entry></settings>"}),
    [](const testing::TestParamInfo<Corrupt>& info) { return std::string(info.param.what); });

TEST_F(UserDefaultTest, EntriesWithoutKeyAreSkippedWithOneMessage) {
    folder.write("UserDefault.xml",
                 "<userDefault><entry>orphan</entry><entry key=\"kept\">1</entry><entry/></userDefault>");
    // Two of the three entries lack a key, yet a single line is expected for both, and the good
    // entry between them still loads.
    testing::internal::CaptureStderr();
    reload();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getIntegerForKey("kept"), 1);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(UserDefaultTest, FlushFailureIsReported) {
    // A regular file stands where the path needs a folder, so the settings file cannot be created
    // and flush() has to fail.
    store.setFilePath(folder.write("blocker", "a file") + "/UserDefault.xml");
    store.setIntegerForKey("n", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

} // namespace
