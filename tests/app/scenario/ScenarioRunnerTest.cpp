/*
 * Checks the script language in two stages: parseScenario turns text into numbered lines of words,
 * and ScenarioRunner runs these against commands registered by name. A command is registered with
 * its lowest and highest number of arguments and a handler that returns an empty text on success
 * or the reason for a failure. The number helpers for arguments are checked on their own.
 */
#include "app/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

namespace {

using scenario::parseScenario;
using scenario::ScenarioLine;
using scenario::ScenarioRunner;

TEST(ScenarioScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const auto lines =
        parseScenario("# start\n\nframes 10   # settle\n  tap  btn_ok \r\nexpect-text Hello   big world\n");
    ASSERT_EQ(lines.size(), 3u);
    // Comments and blank lines are left out of the result but still counted, so the first command
    // carries number 3, its place in the script.
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"frames", "10"}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"tap", "btn_ok"}));
    // rest(1) is the text after the first word with its inner spaces kept, which the separate
    // words could not give back.
    EXPECT_EQ(lines[2].rest(1), "Hello   big world");
}

TEST(ScenarioRunner, ReportsTheFirstFailingLineAndStopsThere) {
    ScenarioRunner runner;
    std::vector<std::string> seen;
    // A maximum of -1 means no upper limit: the script calls this command with one argument and
    // with two.
    runner.addCommand("ok", 0, -1, [&](const ScenarioLine& l) {
        seen.push_back(l.text);
        return std::string();
    });
    runner.addCommand("fail", 0, 0, [&](const ScenarioLine& l) {
        seen.push_back(l.text);
        return std::string("nope");
    });

    const auto outcome = runner.run(parseScenario("ok a\nok b c\nfail\nok never\n"));
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.failedLine, 3);
    EXPECT_NE(outcome.message.find("nope"), std::string::npos);
    // The handler of the fourth line was never called, so a failure ends the run.
    EXPECT_EQ(seen, (std::vector<std::string>{"ok a", "ok b c", "fail"}));
}

TEST(ScenarioRunner, RejectsUnknownCommandsAndWrongArgumentCounts) {
    ScenarioRunner runner;
    runner.addCommand("frames", 1, 1, [](const ScenarioLine&) { return std::string(); });
    struct Case {
        const char* script;
        const char* reason;
    };
    // The command word is not counted as an argument: "frames 1 2" has two where exactly one is
    // allowed.
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"frames", "wrong number of arguments"},
        {"frames 1 2", "wrong number of arguments"},
    };
    for (const auto& c : cases) {
        const auto outcome = runner.run(parseScenario(c.script));
        EXPECT_FALSE(outcome.passed) << c.script;
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << c.script << ": " << outcome.message;
    }
    EXPECT_TRUE(runner.run(parseScenario("frames 4")).passed);
}

TEST(ScenarioRunner, NumberParsingRejectsTrailingGarbage) {
    double d = 0;
    long i = 0;
    EXPECT_TRUE(scenario::parseNumber("1.5", d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_FALSE(scenario::parseNumber("1.5s", d));
    // An empty text is not a number either, and is not read as 0.
    EXPECT_FALSE(scenario::parseNumber("", d));
    EXPECT_TRUE(scenario::parseInteger("-7", i));
    EXPECT_EQ(i, -7);
    EXPECT_FALSE(scenario::parseInteger("7x", i));
}

} // namespace
