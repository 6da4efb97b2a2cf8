#pragma once

#include <functional>

namespace engine {

// When the display server goes away under a window (the X server ends), Xlib calls exit() from
// inside whatever call noticed it, and the static destructors then run under the still running game.
// The guard catches that moment instead: it runs the application's last words, says so on stderr and
// ends the process at once with exit code 1.
class DisplayLossGuard {
public:
    // Installs the guard when SDL talks to an X server; elsewhere it does nothing.
    static void install(std::function<void()> onLost);
};

} // namespace engine
