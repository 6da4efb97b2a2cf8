/*
 * Runs Utf8 over valid text of one to four bytes per character and over broken sequences. Tables
 * feed the dropping and decoding tests, and code point counting is checked directly. Broken input
 * must never stall a caller: it is consumed one byte at a time.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

namespace {

struct DropCase {
    std::string text;
    std::string expected;
};

class Utf8DropTest : public testing::TestWithParam<DropCase> {};

TEST_P(Utf8DropTest, RemovesTheWholeLastCodePoint) {
    EXPECT_EQ(Utf8::dropLast(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8DropTest,
                         testing::Values(DropCase{"", ""}, DropCase{"a", ""}, DropCase{"Anna", "Ann"},
                                         DropCase{"J\xc3\xbc", "J"}, DropCase{"\xe2\x88\x9e", ""},
                                         DropCase{"x\xe4\xbd\xa0", "x"}, DropCase{"\xf0\x9f\x9a\x82", ""},
                                         // A broken tail loses one byte at a time.
                                         DropCase{"ab\xe4\xbd", "ab\xe4"}, DropCase{"a\x80", "a"}));

struct DecodeCase {
    std::string text;
    char32_t codePoint;
    std::size_t length;
};

class Utf8DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesOrStepsOverBrokenBytes) {
    // Starting at 0 shows that decode sets the length itself. A length of 1 on broken input lets a
    // loop over the text move on.
    std::size_t length = 0;
    EXPECT_EQ(Utf8::decode(GetParam().text, 0, length), GetParam().codePoint);
    EXPECT_EQ(length, GetParam().length);
}

// The broken cases are a cut-off sequence, a lone continuation byte, a byte that can't start a
// sequence, and a lead byte followed by "(". Length 1 in the last keeps the "(" for the next call.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8DecodeTest,
                         testing::Values(DecodeCase{"A", U'A', 1}, DecodeCase{"\xc3\xbc", U'\u00fc', 2},
                                         DecodeCase{"\xe2\x88\x9e", U'\u221e', 3},
                                         DecodeCase{"\xf0\x9f\x9a\x82", U'\U0001F682', 4},
                                         DecodeCase{"\xe2\x88", 0xFFFD, 1}, DecodeCase{"\xbf", 0xFFFD, 1},
                                         DecodeCase{"\xff", 0xFFFD, 1}, DecodeCase{"\xc3(", 0xFFFD, 1}));

TEST(Utf8Test, CountsCodePoints) {
    EXPECT_EQ(Utf8::countCodePoints(""), 0u);
    // Eight bytes, 1 + 2 + 1 + 1 + 3, make five code points.
    EXPECT_EQ(Utf8::countCodePoints("f\xc3\xbcr \xe2\x88\x9e"), 5u);
}

} // namespace
