#pragma once

#include <string>
#include <vector>

// Where the desktop photo picker looks for pictures, and which files there it offers.
class PicturesFolder {
public:
    // The folder named on the command line; empty goes back to the user's pictures folder.
    static void SetOverride(const std::string& folder);
    // The override, else XDG_PICTURES_DIR (from the environment, then the user's user-dirs.dirs),
    // else ~/Pictures.
    static std::string Resolve();
    // Full paths of the PNG and JPEG files directly in the folder, by name; empty when the folder
    // cannot be read.
    static std::vector<std::string> List(const std::string& folder);
    static bool HasPictureEnding(const std::string& fileName);
};
