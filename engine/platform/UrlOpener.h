#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens a web page in the desktop's browser (xdg-open, started without a shell). Only plain http
// and https addresses are passed on, so a text from a content file cannot become a local file, an
// option of the opener or another program. Every address asked for is kept, so headless runs (which
// launch nothing) can be checked. Main thread only.
class UrlOpener {
public:
    // Receives the program and its arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    static bool isOpenableUrl(const std::string& url);
    // False, with a message, for an address that is not openable or when the opener cannot start.
    static bool openUrl(const std::string& url);

    // False keeps the browser closed; addresses are still recorded and openUrl still checks them.
    static void setLaunching(bool launching);
    // Replaces the program start (tests); an empty launcher restores the real one.
    static void setLauncher(Launcher launcher);
    static const std::vector<std::string>& getRequestedUrls();
    static void clearRequestedUrls();

private:
    struct State;
    static State& state();
};

} // namespace engine
