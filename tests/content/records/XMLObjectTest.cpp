/*
 * Checks the static conversions that turn XML text into numbers, flags and enumeration values.
 * They need no fixture or loaded document, and unusable text gives a fallback value instead of an
 * error.
 */
#include "content/records/XMLObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IntCase {
    const char* text;
    int expected;
};

class StringToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(StringToIntTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(XMLObject::StringToInt(GetParam().text), GetParam().expected);
}

// Reading stops at the first character that does not fit, so "1.9" gives 1. Text without a number
// gives 0, which the caller cannot tell from a written "0".
INSTANTIATE_TEST_SUITE_P(Conversions, StringToIntTest,
                         testing::Values(IntCase{"12abc", 12}, IntCase{"abc", 0}, IntCase{"  7", 7},
                                         IntCase{"-3", -3}, IntCase{"", 0}, IntCase{"99", 99},
                                         IntCase{"1.9", 1}));

TEST(XMLObjectConversions, BoolIsTrueOnlyForExactlyTrue) {
    EXPECT_TRUE(XMLObject::StringToBool("true"));
    // Neither case nor blanks are adjusted, so even " true" counts as false.
    for (const char* text : {"True", "TRUE", "1", "yes", " true", ""}) {
        EXPECT_FALSE(XMLObject::StringToBool(text)) << text;
    }
}

TEST(XMLObjectConversions, FloatReadsTheLeadingNumber) {
    EXPECT_FLOAT_EQ(XMLObject::StringToFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(XMLObject::StringToFloat(" 2.25s"), 2.25f);
    EXPECT_FLOAT_EQ(XMLObject::StringToFloat("x1"), 0.0f);
}

TEST(XMLObjectConversions, EnumerationsAreWrittenAsNumbers) {
    EXPECT_EQ(XMLObject::StringToRailroadTriggerPosition("4"), RailroadTriggerPositionE);
    // A number that matches no loco type becomes LocoTypeNone.
    EXPECT_EQ(XMLObject::StringToLocoType("99"), LocoTypeNone);
    EXPECT_EQ(XMLObject::StringToStoryPackage("1"), 1);
    EXPECT_EQ(XMLObject::StringToAnimationPosition("54"), 54);
}

TEST(XMLObjectConversions, AnimationModesAreComparedExactly) {
    EXPECT_EQ(XMLObject::StringToAnimationMode("FadeIn"), 0);
    EXPECT_EQ(XMLObject::StringToAnimationMode("MoveTo"), 3);
    EXPECT_EQ(XMLObject::StringToAnimationMode("BezierTo"), 18);
    // An unknown mode gives -1, because 0 already means "FadeIn".
    EXPECT_EQ(XMLObject::StringToAnimationMode("fadein"), -1);
    EXPECT_EQ(XMLObject::StringToAnimationMode(""), -1);
}

} // namespace
