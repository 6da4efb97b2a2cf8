/*
 * Checks what a fresh PlatformOptions holds and how setWindowSize reads a width and height from
 * text. One parameterised test feeds it a table of texts and compares the result and both
 * dimensions. A refused text must leave 1024 by 768 standing, even when its first half is valid:
 * "1280x" may not store 1280.
 */
#include "engine/platform/PlatformOptions.h"

#include <gtest/gtest.h>

using engine::PlatformOptions;

namespace {

TEST(PlatformOptionsTest, DefaultsToTheDesignSizeInAWindow) {
    const PlatformOptions options;
    EXPECT_EQ(options.windowWidth, 1024);
    EXPECT_EQ(options.windowHeight, 768);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frameLimit, 0);
}

struct SizeCase {
    const char* text;
    bool accepted;
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its text instead of
// raw bytes.
void PrintTo(const SizeCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class PlatformOptionsSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PlatformOptionsSizeTest, ParsesWidthByHeight) {
    PlatformOptions options;
    EXPECT_EQ(options.setWindowSize(GetParam().text), GetParam().accepted);
    EXPECT_EQ(options.windowWidth, GetParam().width);
    EXPECT_EQ(options.windowHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlatformOptionsSizeTest,
    testing::Values(SizeCase{"1280x800", true, 1280, 800}, SizeCase{"480X320", true, 480, 320},
                    SizeCase{"2048x1536", true, 2048, 1536}, SizeCase{"1280", false, 1024, 768},
                    SizeCase{"x800", false, 1024, 768}, SizeCase{"1280x", false, 1024, 768},
                    SizeCase{"0x800", false, 1024, 768}, SizeCase{"-5x800", false, 1024, 768},
                    SizeCase{"1280x800px", false, 1024, 768}, SizeCase{"99999x800", false, 1024, 768},
                    SizeCase{"", false, 1024, 768}));

} // namespace
