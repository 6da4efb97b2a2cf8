#pragma once

#include <optional>
#include <string>

// What the railplay command line asks for. Parsing never exits: a bad option gives an error text.
struct LaunchOptions {
    bool simulate = false;
    std::string station; // "HOST:PORT", empty = the settings' station
    std::optional<long> localPort; // the link's own port (0 = any free one); unset = the setting's
    std::string window = "1024x768";
    bool fullscreen = false;
    std::string language;
    std::string dataDir;
    std::string assetsDir;
    std::string picturesDir;
    std::string assetServer;     // --asset-server URL: the asset base URL for this run
    std::string downloadContent; // --download-content DIR: download the packs into DIR first
    std::optional<long> seed;
    bool headless = false;
    long frames = 0;
    std::string screenshot;
    std::string script;
    std::string tour;      // --tour DIR: the built-in walk through the story flow, screenshots into DIR
    std::string driveLine; // --drive LINE LEVEL: open that level's drive at once
    long driveLevel = 0;
    bool listContent = false;
    bool help = false;
    bool version = false;

    // Fills the options from argv; returns an error message, or an empty string when all is well.
    std::string parse(int argc, const char* const* argv);

    static const char* usage();
};
