#include "engine/platform/DisplayLossGuard.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <utility>

namespace engine {

namespace {

// Xlib's own types are not needed: the handler only receives the display pointer.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler handler);

std::function<void()>& lastWords() {
    static std::function<void()> onLost;
    return onLost;
}

int onDisplayLost(void*) {
    std::cerr << "Application: the display went away; the game ends" << std::endl;
    if (lastWords()) {
        lastWords()();
    }
    // Returning would make Xlib call exit(); the destructors it runs are not safe mid-frame.
    _exit(1);
}

} // namespace

void DisplayLossGuard::install(std::function<void()> onLost) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    // SDL loads Xlib itself; take the copy already in the process rather than linking our own.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) {
        return;
    }
    auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set != nullptr) {
        lastWords() = std::move(onLost);
        set(onDisplayLost);
    }
    dlclose(xlib);
}

} // namespace engine
