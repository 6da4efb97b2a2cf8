/*
 * Runs small programs through CommandOutput::firstLine and checks that it returns the first output
 * line without its newline, hands arguments over untouched and gives no value on failure.
 */
#include "engine/platform/CommandOutput.h"

#include <gtest/gtest.h>

using engine::CommandOutput;

namespace {

TEST(CommandOutputTest, GivesTheFirstLineOfASuccessfulProgram) {
    // The doubled backslash leaves it to the printf program to make the newline.
    EXPECT_EQ(CommandOutput::firstLine({"printf", "%s\\n%s\\n", "/home/anna/My Photo.jpg", "second"}),
              "/home/anna/My Photo.jpg");
    EXPECT_EQ(CommandOutput::firstLine({"printf", "no newline"}), "no newline");
}

TEST(CommandOutputTest, ArgumentsAreNotReadByAShell) {
    EXPECT_EQ(CommandOutput::firstLine({"echo", "$(id); `id` | x"}), "$(id); `id` | x");
}

TEST(CommandOutputTest, FailureOrAMissingProgramGivesNothing) {
    EXPECT_EQ(CommandOutput::firstLine({"false"}), std::nullopt);
    EXPECT_EQ(CommandOutput::firstLine({"railplay-no-such-program"}), std::nullopt);
    EXPECT_EQ(CommandOutput::firstLine({}), std::nullopt);
}

} // namespace
