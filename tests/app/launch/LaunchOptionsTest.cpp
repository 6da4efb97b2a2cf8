/*
 * Checks how LaunchOptions turns a command line into fields, and that the written lists of options
 * agree with each other. LaunchOptions::parse returns an error text that is empty on success, so
 * the tests look at that text first and at the fields only afterwards. The last test needs no
 * parsing: it reduces the help text, the README and the man page to sets of option names and
 * compares the sets. It reads the two documents from the source tree at RAILPLAY_SOURCE_DIR.
 */
#include "app/launch/LaunchOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Takes the arguments by value, so putting the program name in front leaves the caller's table as
// it was. The array has no null pointer after its last element, unlike the argv of main, so the
// parser has to go by the count.
std::string parse(LaunchOptions& options, std::vector<const char*> args) {
    args.insert(args.begin(), "railplay");
    return options.parse(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions o;
    // One command line holds all the options that can stand together; --simulate and --tour are
    // missing because they clash with --station and --script. The assertion ends the test on an
    // error, so no fields are checked after a failed parse.
    ASSERT_EQ(parse(o, {"--headless", "--station", "127.0.0.1:4000", "--window", "800x320", "--lang", "nl",
                        "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--pictures", "/tmp/p", "--seed", "42", "--frames", "60",
                        "--asset-server", "http://127.0.0.1:8000/", "--download-content", "/tmp/c",
                        "--screenshot", "out.png", "--script", "s.txt", "--list-content", "--drive", "fg1_story", "2",
                        "--local-port", "0", "--fullscreen"}),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.simulate);
    EXPECT_EQ(o.station, "127.0.0.1:4000");
    EXPECT_EQ(o.window, "800x320");
    EXPECT_EQ(o.language, "nl");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.picturesDir, "/tmp/p");
    EXPECT_EQ(o.assetServer, "http://127.0.0.1:8000/");
    EXPECT_EQ(o.downloadContent, "/tmp/c");
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.listContent);
    EXPECT_EQ(o.driveLine, "fg1_story");
    EXPECT_EQ(o.driveLevel, 2);
    // An empty optional does not equal a plain number, so this also shows that port 0 counts as
    // given.
    EXPECT_EQ(o.localPort, 0);
    EXPECT_TRUE(o.fullscreen);
}

TEST(LaunchOptions, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Each row breaks one rule. --tour with --station is reported as a clash with --simulate,
    // because a tour switches the simulation on. 65536 is one above the highest port, and "-1" is
    // read as a value of --local-port although it starts with a dash.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a whole number"},
        {{"--seed", "-3"}, "--seed expects a whole number"},
        {{"--simulate", "--station", "1.2.3.4:5"}, "exclude each other"},
        {{"--drive", "fg1_story"}, "--drive needs a line and a level number"},
        {{"--drive", "fg1_story", "one"}, "--drive needs a line and a level number"},
        {{"--tour", "shots", "--script", "s.txt"}, "--tour and --script exclude each other"},
        {{"--tour", "shots", "--station", "1.2.3.4:5"}, "--simulate and --station exclude each other"},
        {{"--tour"}, "--tour needs a value"},
        {{"--local-port", "65536"}, "--local-port expects a port number 0 to 65535"},
        {{"--local-port", "-1"}, "--local-port expects a port number 0 to 65535"},
    };
    for (const auto& c : cases) {
        LaunchOptions o;
        const std::string error = parse(o, c.args);
        // Searches for a part of the message, so the wording around it may change. A command line
        // that is wrongly accepted gives an empty text, in which nothing is found, and the row
        // fails.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

TEST(LaunchOptions, HelpAndVersionAreFlagsOnTheirOwn) {
    struct Case {
        std::vector<const char*> args;
        bool help;
        bool version;
    };
    // The --simulate row shows that both flags stay off unless they are asked for.
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"--version"}, false, true},
        {{"--simulate"}, false, false},
    };
    for (const auto& c : cases) {
        LaunchOptions o;
        ASSERT_EQ(parse(o, c.args), "") << c.args[0];
        EXPECT_EQ(o.help, c.help) << c.args[0];
        EXPECT_EQ(o.version, c.version) << c.args[0];
    }
}

// Seed and port stay empty when they are not given, which keeps "not given" apart from a given 0.
TEST(LaunchOptions, SeedIsUnsetUnlessGiven) {
    LaunchOptions o;
    ASSERT_EQ(parse(o, {"--simulate"}), "");
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.localPort.has_value());
    EXPECT_TRUE(o.simulate);
    EXPECT_FALSE(o.fullscreen) << "a window unless asked";
}

// The walk drives a loco, so it plays against the built-in station even when --simulate is left out.
TEST(LaunchOptions, TourPlaysAgainstTheSimulatedStation) {
    LaunchOptions o;
    ASSERT_EQ(parse(o, {"--headless", "--tour", "shots"}), "");
    EXPECT_EQ(o.tour, "shots");
    EXPECT_TRUE(o.simulate);
}

// The option names ("--window", "-h") in a piece of text.
std::set<std::string> optionNames(const std::string& text) {
    // The first group wants the start of the text or a character other than a small letter or dash
    // before the name. Without it, "-dir" inside "--data-dir" could count as a name of its own.
    // The second group is the name itself, which ends at the first character that is neither a
    // small letter nor a dash.
    static const std::regex name("(^|[^a-z-])(--?[a-z][a-z-]*)");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), name); match != std::sregex_iterator();
         ++match) {
        names.insert((*match)[2]);
    }
    return names;
}

std::string readSource(const std::string& relative) {
    // A file that cannot be opened gives an empty text; its set of names is then empty and the
    // comparison with the help fails.
    std::ifstream file(std::string(RAILPLAY_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of a text from the one starting with `from` to the next one starting with `to`.
std::vector<std::string> section(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    bool inside = false;
    for (std::string line; std::getline(stream, line);) {
        // The end is tested before the start is noted, because a heading can match both: "##
        // Command-line options of" also starts with "## " and would otherwise close its own
        // section at once. The starting line itself is not part of the result.
        if (inside && line.rfind(to, 0) == 0)
            break;
        if (inside)
            lines.push_back(line);
        inside = inside || line.rfind(from, 0) == 0;
    }
    return lines;
}

// The help text, the README's option table and the man page list the same options, so none of them
// is forgotten when an option comes or goes.
TEST(LaunchOptions, HelpReadmeAndManPageListTheSameOptions) {
    std::set<std::string> help;
    std::istringstream usage(LaunchOptions::usage());
    for (std::string line; std::getline(usage, line);) {
        // "  --station HOST:PORT   the command station ...": the names stand before the description.
        if (line.rfind("  -", 0) == 0) {
            // The search starts at 2 to pass over the indent and stops at the double space before
            // the description, so options mentioned in a description are not counted. "  --station
            // HOST:PORT   the command station" is cut to "  --station HOST:PORT".
            const std::set<std::string> names = optionNames(line.substr(0, line.find("  ", 2)));
            help.insert(names.begin(), names.end());
        }
    }
    std::set<std::string> readme;
    for (const std::string& row : section(readSource("README.md"), "## Command-line options of", "## ")) {
        if (row.rfind("| `", 0) == 0) {
            // Only the first cell of the row is searched, as the description in a later cell may
            // mention other options.
            const std::set<std::string> names = optionNames(row.substr(0, row.find(" | ")));
            readme.insert(names.begin(), names.end());
        }
    }
    std::set<std::string> manual;
    const std::vector<std::string> options =
        section(readSource("dist/man/railplay.6.in"), ".SH OPTIONS", ".SH ");
    // The names stand on the line after ".TP", so the loop ends one line early. Writing it as i +
    // 1 < size also holds for an empty section, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == ".TP") {
            // The man page source writes a dash as "\-", so "\-\-seed" has to become "--seed"
            // before the names can be matched.
            const std::string tag = std::regex_replace(options[i + 1], std::regex(R"(\\-)"), "-");
            const std::set<std::string> names = optionNames(tag);
            manual.insert(names.begin(), names.end());
        }
    }
    // Guards the two comparisons below: if the help text were no longer understood, empty sets
    // could agree with each other and the test would pass without checking anything.
    EXPECT_GT(help.size(), 20u);
    EXPECT_TRUE(help.count("--fullscreen") && help.count("--window") && help.count("-h"));
    EXPECT_EQ(readme, help);
    EXPECT_EQ(manual, help);
}

} // namespace
