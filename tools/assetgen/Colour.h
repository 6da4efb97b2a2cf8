#pragma once

#include <optional>
#include <string>

namespace assetgen {

// An sRGB colour as the manifest writes it: "#rrggbb" or one of our palette names (red, lila ...).
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;

    static std::optional<Colour> parse(const std::string& text);
    std::string hex() const;
    // Mixes towards black (dark) or white (light) by amount in [0, 1].
    Colour darker(double amount) const;
    Colour lighter(double amount) const;
};

} // namespace assetgen
