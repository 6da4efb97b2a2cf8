/*
 * Turns the command line into the fields of LaunchOptions. Two tables drive the parsing, one for
 * options that take a value and one for plain flags, while --drive is handled apart because it
 * takes two words. Rules between options are checked after all words are read, so their order on
 * the command line does not matter. The first problem ends parsing with a message, and fields set
 * before it keep their new values.
 */
#include "app/launch/LaunchOptions.h"

#include "app/scenario/ScenarioRunner.h"

#include <cstring>
#include <functional>
#include <map>

// The text is kept by hand beside the tables in parse, so a new option has to be added in both
// places.
const char* LaunchOptions::usage() {
    return "usage: railplay [options]\n"
           "  --simulate            play against the built-in simulated command station\n"
           "  --station HOST:PORT   the command station to talk to\n"
           "  --local-port N        the port the game listens on (default 21105; 0 = any free port)\n"
           "  --window WxH          window size in pixels (default 1024x768, shrunk to fit the screen)\n"
           "  --fullscreen          start in fullscreen (F11 switches between fullscreen and window)\n"
           "  --lang CODE           device language (de, en, es, nl, zh, ...)\n"
           "  --data-dir DIR        where settings, profiles and rankings are kept\n"
           "  --assets DIR          the packaged content tree\n"
           "  --pictures DIR        the folder the photo picker shows (default: the pictures folder)\n"
           "  --asset-server URL    the asset server the packs are downloaded from, for this run\n"
           "  --download-content DIR  download the pictures and sounds into DIR before playing\n"
           "  --seed N              fix the random generator's seed\n"
           "  --headless            no window; virtual time against the built-in station\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     save the last frame as PNG\n"
           "  --script FILE         run a scenario script\n"
           "  --tour DIR            walk the story flow, one screenshot per screen into DIR\n"
           "  --drive LINE LEVEL    open the drive of that level at once (LINE: story name or line file)\n"
           "  --list-content        print the catalogue's lines, levels and state types\n"
           "  -h, --help            print these options and exit\n"
           "  --version             print the version and exit\n";
}

std::string LaunchOptions::parse(int argc, const char* const* argv) {
    using Setter = std::function<std::string(const std::string&)>;
    // Makes a setter that stores the word as it is. It refers to the field itself, so it is valid
    // only while this object lives; the table holding it ends with parse.
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            field = v;
            return "";
        });
    };
    // Makes a setter for numbers from 0 up; the caller's lambda decides which field receives the
    // number. "-1" and "abc" give an error and leave the field unchanged.
    auto whole = [](auto assign) {
        return Setter([assign](const std::string& v) {
            long number = 0;
            if (!scenario::parseInteger(v, number) || number < 0)
                return std::string("expects a whole number, not \"") + v + "\"";
            assign(number);
            return std::string();
        });
    };
    const std::map<std::string, Setter> valued = {
        {"--station", text(station)},
        {"--window", text(window)},
        {"--lang", text(language)},
        {"--data-dir", text(dataDir)},
        {"--assets", text(assetsDir)},
        {"--pictures", text(picturesDir)},
        {"--asset-server", text(assetServer)},
        {"--download-content", text(downloadContent)},
        {"--screenshot", text(screenshot)},
        {"--script", text(script)},
        {"--tour", text(tour)},
        {"--seed", whole([this](long n) { seed = n; })},
        {"--frames", whole([this](long n) { frames = n; })},
        {"--local-port", Setter([this](const std::string& v) {
             long number = 0;
             // Has its own setter because of the upper bound. 0 is accepted and differs from
             // leaving the option out, which keeps localPort unset.
             if (!scenario::parseInteger(v, number) || number < 0 || number > 65535)
                 return std::string("expects a port number 0 to 65535, not \"") + v + "\"";
             localPort = number;
             return std::string();
         })},
    };
    // Points at the members to switch on; both spellings of help share one.
    const std::map<std::string, bool*> flags = {
        {"--simulate", &simulate},
        {"--fullscreen", &fullscreen},
        {"--headless", &headless},
        {"--list-content", &listContent},
        {"--help", &help},
        {"-h", &help},
        {"--version", &version},
    };

    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (auto flag = flags.find(name); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        if (name == "--drive") {
            long level = 0;
            // Both words must exist before they are read. In "railplay --drive L 3" argc is 4 and
            // i is 1, so i + 2 is 3 and just fits.
            if (i + 2 >= argc || !scenario::parseInteger(argv[i + 2], level))
                return "--drive needs a line and a level number";
            driveLine = argv[i + 1];
            driveLevel = level;
            // Skips the two words used here; the loop's own step then moves to the next option.
            i += 2;
            continue;
        }
        auto option = valued.find(name);
        if (option == valued.end())
            return "unknown option " + name;
        if (i + 1 >= argc)
            return name + " needs a value";
        // Advancing i consumes the value, so it is not read as an option itself. Setter errors
        // lack the option's name, which is put in front here.
        if (std::string error = option->second(argv[++i]); !error.empty())
            return name + " " + error;
    }
    if (!tour.empty() && !script.empty())
        return "--tour and --script exclude each other";
    // The walk drives a loco, so it always plays against the built-in station.
    if (!tour.empty())
        simulate = true;
    // Must follow the tour rule above, which may have switched simulate on: --tour together with
    // --station is refused here too.
    if (simulate && !station.empty())
        return "--simulate and --station exclude each other";
    return {};
}
