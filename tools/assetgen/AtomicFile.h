#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace assetgen {

// A path beside target that no other writer uses; renaming it over target publishes the file at once.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Creates the parent folders, lets write() fill a temporary file, then renames it over target, so a
// reader never sees half a file. False (after printing why) when writing or renaming failed.
bool publishAtomically(const std::filesystem::path& target,
                       const std::function<bool(const std::filesystem::path& temporary)>& write);

bool writeTextAtomically(const std::filesystem::path& target, const std::string& text);
bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// The whole file as text; false when it cannot be read.
bool readText(const std::filesystem::path& path, std::string& text);

} // namespace assetgen
