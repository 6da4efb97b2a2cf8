/*
 * Renames an unreadable file to a free name and remembers the paths where that failed. keepAside()
 * adds to or clears this set, AtomicFile asks isLeftInPlace() before it opens a save, and forget()
 * lifts the block. Paths are compared as plain text, so callers must spell a path the same way
 * each time.
 */
#include "engine/services/DamagedFileKeeper.h"

#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Saves may run on any thread; the set is shared.
std::mutex g_mutex;
// The caller must hold g_mutex for as long as it uses the reference.
std::set<std::string>& leftInPlace() {
    static std::set<std::string> paths;
    return paths;
}

std::string freeName(const std::string& path) {
    std::string name = path + DamagedFileKeeper::kSuffix;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name and is
    // not replaced by the rename.
    for (int number = 2; fs::exists(fs::symlink_status(name, error)); ++number) {
        name = path + DamagedFileKeeper::kSuffix + "-" + std::to_string(number);
    }
    return name;
}

} // namespace

std::string DamagedFileKeeper::keepAside(const std::string& path, const std::string& who,
                                         const std::string& reason, const std::string& fallback) {
    std::string keptAs = freeName(path);
    std::error_code error;
    fs::rename(path, keptAs, error);
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        if (error) {
            leftInPlace().insert(path);
            // The empty name is both the return value for a failed move and what selects the
            // message below.
            keptAs.clear();
        } else {
            leftInPlace().erase(path);
        }
    }
    std::cerr << who << ": " << path << ": " << reason << "; "
              << (keptAs.empty() ? "it cannot be moved aside (" + error.message() + ") and is left untouched"
                                 : "kept as " + keptAs)
              << "; " << fallback << std::endl;
    return keptAs;
}

bool DamagedFileKeeper::isLeftInPlace(const std::string& path) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return leftInPlace().count(path) != 0;
}

void DamagedFileKeeper::forget(const std::string& path) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    leftInPlace().erase(path);
}

} // namespace engine
