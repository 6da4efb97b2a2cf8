/*
 * Runs small shell commands through both process runners and checks that they agree on the exit
 * status. A table covers normal exits, death by signal and programs that cannot be started; a
 * separate test looks at the captured text.
 */
#include "tools/assetgen/Process.h"
#include "tools/assetgen/ProcessCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExitCase {
    const char* name;
    std::vector<std::string> argv;
    int status;
};

class ProcessExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProcessExit, BothRunnersReportTheSameStatus) {
    const ExitCase& c = GetParam();
    EXPECT_EQ(assetgen::runProcess(c.argv, true), c.status);
    std::string output;
    EXPECT_EQ(assetgen::runProcessCapture(c.argv, output), c.status);
}

// Statuses follow the shell's convention: 128 plus the signal number for a killed process, here
// 137, and 127 when there is no program to run, including an empty argument list.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessExit,
                         ::testing::Values(ExitCase{"success", {"true"}, 0},
                                           ExitCase{"failure", {"false"}, 1},
                                           ExitCase{"exitCode", {"sh", "-c", "exit 7"}, 7},
                                           ExitCase{"killed", {"sh", "-c", "kill -9 $$"}, 128 + 9},
                                           ExitCase{"missingProgram", {"railplay-no-such-program"}, 127},
                                           ExitCase{"nothingToRun", {}, 127}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             // Becomes part of the test's name, so it must be unique and free of
                             // spaces and dashes.
                             return std::string(info.param.name);
                         });

TEST(ProcessCapture, CollectsStandardOutputOnly) {
    // Filled beforehand to show that the capture replaces old text instead of appending to it.
    std::string output = "left over";
    EXPECT_EQ(assetgen::runProcessCapture({"sh", "-c", "printf 'one\\ntwo'; echo noise >&2"}, output), 0);
    EXPECT_EQ(output, "one\ntwo");
}

} // namespace
