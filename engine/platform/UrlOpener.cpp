/*
 * Checks an address, records it and passes it to xdg-open as a single argument, through the
 * replacement launcher if one is set. The settings and the record live in one function-local
 * static that the class's static methods share without a lock.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <thread>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Starts the program and reaps it in the background, so no zombie is left behind.
bool spawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // The pointers refer to the strings in arguments, which outlive the spawn call; the cast
        // only meets its signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // waitpid blocks until the child ends, so it gets its own thread, with the process id captured
    // by value.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace

struct UrlOpener::State {
    bool launching = true;
    Launcher launcher;
    std::vector<std::string> requested;
};

UrlOpener::State& UrlOpener::state() {
    static State current;
    return current;
}

bool UrlOpener::isOpenableUrl(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A host must follow, and nothing a terminal or an argument parser could read differently.
    if (hostStart >= url.size() || url[hostStart] == '/') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters; as
        // unsigned, 0xC3 is 195 and passes.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool UrlOpener::openUrl(const std::string& url) {
    State& current = state();
    if (!isOpenableUrl(url)) {
        std::cerr << "UrlOpener: \"" << url << "\" is not an http or https address; not opened\n";
        return false;
    }
    // Recorded after the check but before the launch, so refused addresses are missing from the
    // list while those whose launch fails are in it.
    current.requested.push_back(url);
    if (!current.launching) {
        return true;
    }
    const std::vector<std::string> arguments = {"xdg-open", url};
    const bool started = current.launcher ? current.launcher(arguments) : spawnDetached(arguments);
    if (!started) {
        std::cerr << "UrlOpener: cannot start the browser for \"" << url << "\"\n";
    }
    return started;
}

void UrlOpener::setLaunching(bool launching) {
    state().launching = launching;
}

void UrlOpener::setLauncher(Launcher launcher) {
    state().launcher = std::move(launcher);
}

const std::vector<std::string>& UrlOpener::getRequestedUrls() {
    return state().requested;
}

void UrlOpener::clearRequestedUrls() {
    state().requested.clear();
}

} // namespace engine
