/*
 * Finds the user's pictures folder and lists the picture files in a folder. Resolve tries its
 * sources in a fixed order and takes the first that is not empty; its result can be handed to
 * List, which filters by HasPictureEnding. The only state kept is g_override, so a changed
 * environment or settings file shows on the next call.
 */
#include "players/photos/PicturesFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string g_override;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset becomes empty, because a std::string must not be built from a null pointer.
    return value != nullptr ? value : "";
}

// The pictures entry of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::string FromUserDirsFile(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    std::string line;
    while (std::getline(file, line)) {
        // Only a line that begins with the key counts, so commented-out entries are passed over,
        // and the first match decides.
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With home /home/user, "$HOME/Bilder" has lost its quotes above and becomes
        // /home/user/Bilder.
        if (value.compare(0, 5, "$HOME") == 0) {
            value = home + value.substr(5);
        }
        return value;
    }
    return std::string();
}

} // namespace

void PicturesFolder::SetOverride(const std::string& folder) {
    g_override = folder;
}

std::string PicturesFolder::Resolve() {
    if (!g_override.empty()) {
        return g_override;
    }
    std::string fromEnvironment = Environment("XDG_PICTURES_DIR");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    const std::string home = Environment("HOME");
    std::string fromFile = FromUserDirsFile(home);
    if (!fromFile.empty()) {
        return fromFile;
    }
    return home + "/Pictures";
}

bool PicturesFolder::HasPictureEnding(const std::string& fileName) {
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* ending : {".png", ".jpg", ".jpeg"}) {
        const std::string wanted(ending);
        // Strictly longer: a file called just ".png" has no name before the ending and is refused.
        if (lower.size() > wanted.size() &&
            lower.compare(lower.size() - wanted.size(), wanted.size(), wanted) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> PicturesFolder::List(const std::string& folder) {
    std::vector<std::string> pictures;
    std::error_code error;
    // The error_code overloads report trouble without throwing; an unreadable folder ends the loop
    // before its first round. A failed type check skips just that entry, since increment sets
    // error afresh.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && HasPictureEnding(entry->path().filename().string())) {
            pictures.push_back(entry->path().string());
        }
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}
