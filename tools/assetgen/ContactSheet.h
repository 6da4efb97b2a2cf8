#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Draws every generated picture (its resources-phonehd copy, fitted into a cell over a checkerboard
// that shows transparency) with its folder, name and design size, 30 to a sheet: sheet_01.png ...
// Returns the number of sheets written, or -1 with error set.
int renderContactSheets(const std::filesystem::path& contentDir, const std::filesystem::path& sheetDir,
                        std::string& error);

} // namespace assetgen
