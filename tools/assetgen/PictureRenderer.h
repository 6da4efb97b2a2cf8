#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Renders an SVG document into a picture file of the given pixel size: PNG with transparency, or
// JPEG (on white) when the target ends in ".jpg". The file is published atomically.
bool renderSvgToFile(const std::string& svg, int pixelWidth, int pixelHeight,
                     const std::filesystem::path& target, std::string& error);

} // namespace assetgen
