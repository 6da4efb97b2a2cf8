#pragma once

#include <string>

namespace engine {

// How Application::run brings up the platform: a window of the given pixel size (shrunk to fit the
// screen) or the desktop's fullscreen, or a headless off-screen frame of that size stepped in virtual
// time; optionally a fixed number of frames.
struct PlatformOptions {
    int windowWidth = 1024;
    int windowHeight = 768;
    // Desktop fullscreen from the start (F11 toggles it at any time); a headless run has no screen.
    bool fullscreen = false;
    bool headless = false;
    // Headless frames still take their interval of real time, for runs against a station outside the
    // process, whose answers come in real time.
    bool realTimeFrames = false;
    // 0 runs until the director ends.
    long frameLimit = 0;
    // When set, the last frame drawn is saved there as a PNG before the run ends.
    std::string screenshotPath;

    // Reads "WxH" (e.g. "1280x800") into the window size; false, leaving it unchanged, when the
    // text is not two positive numbers joined by "x".
    bool setWindowSize(const std::string& text);
};

} // namespace engine
