#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// The program's icon in the freedesktop icon-theme layout, drawn from assets/icon/*.pictures with the
// picture templates: DIR/hicolor/<N>x<N>/apps/<name>.png at every size of kIconSizes and
// DIR/hicolor/scalable/apps/<name>.svg. Returns how many icons were written, or -1 with error set.
class IconSet {
public:
    static constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

    static int draw(const std::filesystem::path& assetsDir, const std::filesystem::path& iconDir,
                    std::string& error);
};

} // namespace assetgen
