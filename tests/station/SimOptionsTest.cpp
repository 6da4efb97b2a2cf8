/*
 * Checks how command-line words become the settings of a simulated station. parse() takes the list
 * of words and gives a result that tests as false on failure, with the reason written to the error
 * string passed in. The tests cover an empty command line, one that sets many options together,
 * the help and version flags, and a table of refused input. Tests that read options first assert
 * the result, because a failed parse leaves nothing to read.
 */
#include "station/SimOptions.h"

#include <gtest/gtest.h>

namespace station_test {

namespace {

TEST(SimOptionsTest, DefaultsListenOnTheStationPort) {
    std::string error;
    const auto options = station::SimOptions::parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->station.bindAddress, "127.0.0.1");
    EXPECT_EQ(options->station.port, 21105);
    EXPECT_EQ(options->station.reports, station::ReportKind::Address);
    EXPECT_EQ(options->layoutPath(), station::Layout::shippedPath(0));
    EXPECT_FALSE(options->station.faults.pack);
    // The command line refuses negative seconds, so a default below zero cannot be confused with a
    // time that was asked for.
    EXPECT_LT(options->station.faults.silentAfter, 0.0);
    // Zero works the same way here: --reply-port refuses 0, so 0 can only mean that no reply port
    // was given. --port does accept 0.
    EXPECT_EQ(options->station.replyPort, 0);
    EXPECT_FALSE(options->station.faults.silenceHears);
}

TEST(SimOptionsTest, ReadsEveryOption) {
    std::string error;
    const auto options = station::SimOptions::parse(
        {"--address", "0.0.0.0", "--port", "0", "--layout", "2", "--reports", "rfid", "--drop", "0.25",
         "--delay", "40", "--silent-after", "5", "--silent-for", "2.5", "--pack", "--seed", "99", "--reply-port", "21105",
         "--silent-hears"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->station.bindAddress, "0.0.0.0");
    EXPECT_EQ(options->station.port, 0);
    EXPECT_EQ(options->layoutPath(), station::Layout::shippedPath(2));
    EXPECT_EQ(options->station.reports, station::ReportKind::Rfid);
    EXPECT_EQ(options->station.faults.dropFraction, 0.25);
    // The option is given in milliseconds and stored in seconds, so 40 becomes 0.04. That value
    // has no exact binary form, hence the tolerant comparison, while 0.25 above is exact.
    EXPECT_DOUBLE_EQ(options->station.faults.delaySeconds, 0.04);
    EXPECT_EQ(options->station.faults.silentAfter, 5.0);
    EXPECT_EQ(options->station.faults.silentFor, 2.5);
    EXPECT_TRUE(options->station.faults.pack);
    EXPECT_EQ(options->station.seed, 99U);
    EXPECT_EQ(options->station.replyPort, 21105);
    EXPECT_TRUE(options->station.faults.silenceHears);

    // A number such as 2 above picks a shipped layout; other text is kept as a path exactly as
    // written.
    const auto file = station::SimOptions::parse({"--layout", "my/loop.txt"}, error);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->layoutPath(), "my/loop.txt");
}

TEST(SimOptionsTest, HelpAndVersionAreFlagsOnTheirOwn) {
    struct Case {
        std::vector<std::string> arguments;
        bool help;
        bool version;
    };
    // The --pack row shows that an ordinary option leaves both flags off.
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"--version"}, false, true},
        {{"--pack"}, false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = station::SimOptions::parse(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->help, c.help) << c.arguments[0];
        EXPECT_EQ(options->version, c.version) << c.arguments[0];
    }
}

TEST(SimOptionsTest, RejectsBadValues) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // The rows differ in why they fail: a number out of range, text that is no number, an option
    // whose partner is absent, a missing value and an unknown name. The value 3 for --silent-for
    // is fine in itself and fails only because --silent-after is not there.
    const Case cases[] = {
        {{"--port", "70000"}, "--port needs a port number 0 to 65535, not '70000'"},
        {{"--port", "-1"}, "--port needs a port number 0 to 65535, not '-1'"},
        {{"--reply-port", "0"}, "--reply-port needs a port number 1 to 65535, not '0'"},
        {{"--reports", "tags"}, "--reports needs address or rfid, not 'tags'"},
        {{"--drop", "1.5"}, "--drop needs a fraction 0 to 1, not '1.5'"},
        {{"--delay", "soon"}, "--delay needs milliseconds of 0 or more, not 'soon'"},
        {{"--silent-after", "-2"}, "--silent-after needs seconds of 0 or more, not '-2'"},
        {{"--silent-for", "3"}, "--silent-for needs --silent-after"},
        {{"--seed", "1.5"}, "--seed needs a whole number 0 to 4294967295, not '1.5'"},
        {{"--layout"}, "--layout needs a value"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const Case& badCase : cases) {
        SCOPED_TRACE(badCase.error);
        std::string error;
        EXPECT_FALSE(station::SimOptions::parse(badCase.arguments, error));
        EXPECT_EQ(error, badCase.error);
    }
}

} // namespace
} // namespace station_test
