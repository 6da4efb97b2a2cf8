#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Packs the generated pictures and sounds of a content tree for an asset server: the download list
// "1.5.xml" and its zip packs, so that the folder, served by any web server, is an asset server.
// "data.zip" holds the sounds every language shares, "resData-<set>.zip" one resource set's
// pictures and "audioData-<language>.zip" one language's narration, each laid out as the download
// folder expects it. Pack urls in the list are relative to the list. Returns the number of zip
// files written, or -1 after printing why it failed.
int writePacks(const std::filesystem::path& contentDir, const std::filesystem::path& packDir);

} // namespace assetgen
