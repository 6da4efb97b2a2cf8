/*
 * Covers an ordered string dictionary stored as XML: entries keep the order in which they were
 * added, through changes in memory and through a write and a read. Reading never reports failure
 * through its result; a missing or damaged file simply gives an empty dictionary, and only the
 * damaged one also prints a message. The tests therefore capture stderr to tell these cases apart.
 * Each test gets a fresh folder from the fixture, and the damaged-file cases reuse that fixture
 * with a parameter.
 */
#include "engine/services/DictionaryFile.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::DictionaryFile;

namespace {

std::vector<std::string> keysOf(const DictionaryFile& dictionary) {
    std::vector<std::string> keys;
    for (const auto& entry : dictionary.getEntries()) {
        keys.push_back(entry.first);
    }
    return keys;
}

class DictionaryFileTest : public testing::Test {
protected:
    TemporaryFolder folder;
    // Initialised from folder, so it must stay declared after it. The file does not exist until a
    // test writes it.
    std::string path = folder.path() + "UserDefault.xmlBalancingPaths3.xml";
};

TEST_F(DictionaryFileTest, KeepsInsertionOrderAcrossAWriteAndRead) {
    DictionaryFile dictionary;
    // Names that would sort differently than they were added.
    const std::vector<std::string> photos = {folder.path() + "QTX_9.png", folder.path() + "QTX_10 a.png",
                                             folder.path() + "A&B <c>.png"};
    // Sorting would give "A&B", "QTX_10", "QTX_9", the reverse of this order, so a sorted
    // container would fail. Each name serves as key and value, which sends "&", "<" and ">"
    // through both the XML attribute and the element text.
    for (const std::string& photo : photos) {
        dictionary.setValue(photo, photo);
    }
    ASSERT_TRUE(dictionary.write(path));
    const DictionaryFile loaded = DictionaryFile::read(path);
    EXPECT_EQ(keysOf(loaded), photos);
    EXPECT_EQ(loaded.getValue(photos[2]), photos[2]);
}

TEST_F(DictionaryFileTest, SettingAnExistingKeyKeepsItsPlace) {
    DictionaryFile dictionary;
    dictionary.setValue("a", "1");
    dictionary.setValue("b", "2");
    // Replaces the value "1" in place; removing and appending instead would give the order b, a.
    dictionary.setValue("a", "3");
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.getValue("a"), "3");
    EXPECT_EQ(dictionary.getValue("c"), std::nullopt);
}

TEST_F(DictionaryFileTest, RemovedKeyIsGoneAfterRewrite) {
    DictionaryFile dictionary;
    dictionary.setValue("a", "1");
    dictionary.setValue("b", "2");
    EXPECT_TRUE(dictionary.removeKey("a"));
    // The second removal finds nothing and says so.
    EXPECT_FALSE(dictionary.removeKey("a"));
    ASSERT_TRUE(dictionary.write(path));
    EXPECT_EQ(keysOf(DictionaryFile::read(path)), (std::vector<std::string>{"b"}));
}

// The existing order z, a is not alphabetical, so it shows that loading keeps the file's order and
// that a new key goes to the end.
TEST_F(DictionaryFileTest, OneKeyAddedToAnExistingFile) {
    folder.write("list.xml", "<dictionary><entry key=\"z\">z</entry><entry key=\"a\">a</entry></dictionary>");
    DictionaryFile dictionary = DictionaryFile::read(folder.path() + "list.xml");
    dictionary.setValue("m", "m");
    ASSERT_TRUE(dictionary.write(folder.path() + "list.xml"));
    EXPECT_EQ(keysOf(DictionaryFile::read(folder.path() + "list.xml")),
              (std::vector<std::string>{"z", "a", "m"}));
}

// A file that was never written is a normal state, as on a first start, and must stay silent.
TEST_F(DictionaryFileTest, MissingFileIsEmptyWithoutAMessage) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DictionaryFile::read(path).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct Damaged {
    const char* what;
    const char* content;
};

void PrintTo(const Damaged& value, std::ostream* out) {
    *out << value.what;
}

// The second base adds only GetParam. TestWithParam would bring in testing::Test a second time,
// next to the one inherited through DictionaryFileTest.
class DictionaryFileDamagedTest : public DictionaryFileTest, public testing::WithParamInterface<Damaged> {};

TEST_P(DictionaryFileDamagedTest, IsEmptyWithOneMessageNamingTheFile) {
    folder.write("list.xml", GetParam().content);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DictionaryFile::read(folder.path() + "list.xml").empty());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("list.xml"), std::string::npos) << message;
    // Counting line breaks checks that the damage is reported once and on a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, DictionaryFileDamagedTest,
                         testing::Values(Damaged{"truncated", "<dictionary><entry key=\"a\">a</ent"},
                                         Damaged{"empty", ""},
                                         Damaged{"other_root", "<plist><dict/></plist>"}),
                         [](const testing::TestParamInfo<Damaged>& info) {
                             // The text becomes part of the test name, which allows only letters,
                             // digits and underscores; hence the spelling "other_root".
                             return std::string(info.param.what);
                         });

// Reading follows the rule of setValue: a=1, b=2, then a=3 leaves the keys a, b with "3" under a.
TEST_F(DictionaryFileTest, DuplicateKeysInAFileKeepTheFirstPlaceAndTheLastValue) {
    folder.write("list.xml", "<dictionary><entry key=\"a\">1</entry><entry key=\"b\">2</entry>"
                             "<entry key=\"a\">3</entry></dictionary>");
    const DictionaryFile dictionary = DictionaryFile::read(folder.path() + "list.xml");
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.getValue("a"), "3");
}

TEST_F(DictionaryFileTest, WriteFailureIsReported) {
    DictionaryFile dictionary;
    dictionary.setValue("a", "a");
    // A regular file stands where the path needs a folder, so the write fails whatever permissions
    // the user running the test has.
    const std::string blocker = folder.write("blocker", "x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dictionary.write(blocker + "/list.xml"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

} // namespace
