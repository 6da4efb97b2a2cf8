#pragma once

#include "tools/assetgen/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Where a picture of a resource set lies in the content tree.
std::filesystem::path picturePath(const std::filesystem::path& contentDir, const std::string& folder,
                                  const std::string& resourceSet, const std::string& name);

// The list of every generated picture, Resources_Gen/pictures.txt: one "folder|name|width|height" line
// each (design size). The contact sheets and the content checks read it.
std::filesystem::path pictureIndexPath(const std::filesystem::path& contentDir);
bool writePictureIndex(const std::filesystem::path& contentDir, const std::vector<PictureEntry>& entries);
bool readPictureIndex(const std::filesystem::path& contentDir, std::vector<PictureEntry>& entries,
                      std::string& error);

} // namespace assetgen
