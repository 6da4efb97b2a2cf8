/*
 * Checks the parser for "key = value" text: entries keep their order and line number, surrounding
 * spaces go, and comments and blank lines are skipped. The second half feeds it broken input and
 * compares the whole message, including file name and line.
 */
#include "tools/assetgen/text/KeyValueFile.h"

#include <gtest/gtest.h>

using assetgen::KeyValueFile;

TEST(KeyValueFile, ReadsEntriesInOrderAndSkipsCommentsAndBlankLines) {
    KeyValueFile file;
    std::string error;
    ASSERT_TRUE(
        file.parse("# title\n\nfirst = one\n  second =  two words  \nthird = a = b\n", "t.txt", error))
        << error;
    ASSERT_EQ(file.entries().size(), 3u);
    EXPECT_EQ(file.entries()[0].key, "first");
    EXPECT_EQ(file.entries()[1].value, "two words");
    EXPECT_EQ(file.entries()[2].value, "a = b"); // only the first separator splits
    EXPECT_EQ(file.entries()[2].line, 5);
    ASSERT_NE(file.find("second"), nullptr);
    EXPECT_EQ(file.find("missing"), nullptr);
}

struct BadInput {
    const char* content;
    const char* expectedError;
    friend std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.expectedError; }
};

class KeyValueFileErrors : public testing::TestWithParam<BadInput> {};

TEST_P(KeyValueFileErrors, NameTheFileAndLine) {
    KeyValueFile file;
    std::string error;
    EXPECT_FALSE(file.parse(GetParam().content, "texts/de.txt", error));
    EXPECT_EQ(error, GetParam().expectedError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueFileErrors,
    testing::Values(BadInput{"a = 1\nno separator here\n", "texts/de.txt:2: expected \"key = value\""},
                    BadInput{"a = 1\nb = 2\na = 3\n", "texts/de.txt:3: key \"a\" given twice"},
                    BadInput{"key =\n", "texts/de.txt:1: expected \"key = value\""},
                    BadInput{" = value\n", "texts/de.txt:1: expected \"key = value\""}));
