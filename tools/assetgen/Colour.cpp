/*
 * Turns the manifest's colour words into channel values and back to hex, and derives darker and
 * lighter shades. Both shades go through mix(), which moves each channel towards 0 or 255.
 */
#include "tools/assetgen/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assetgen {

namespace {

// The palette the manifest may name; bag colours and station colours use these words.
const std::map<std::string, Colour>& palette() {
    static const std::map<std::string, Colour> colours = {
        {"red", {222, 48, 36}},      {"blue", {30, 96, 214}},    {"yellow", {250, 206, 32}},
        {"green", {46, 170, 64}},    {"lila", {150, 80, 200}},   {"orange", {245, 140, 30}},
        {"magenta", {210, 40, 160}}, {"white", {255, 255, 255}}, {"black", {0, 0, 0}},
        {"grey", {150, 150, 150}},
    };
    return colours;
}

// Rounds to the nearest value: 222 towards 0 by 0.25 is 166.5 and gives 167. The clamp keeps the
// channel in range for amounts outside 0 to 1.
int mix(int from, int to, double amount) {
    return std::clamp(static_cast<int>(std::lround(from + (to - from) * amount)), 0, 255);
}

} // namespace

std::optional<Colour> Colour::parse(const std::string& text) {
    auto named = palette().find(text);
    if (named != palette().end())
        return named->second;
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    Colour c;
    // All six digits are checked first, because stoi would accept a sign as in "+f" and throw on
    // "zz".
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    c.red = std::stoi(text.substr(1, 2), nullptr, 16);
    c.green = std::stoi(text.substr(3, 2), nullptr, 16);
    c.blue = std::stoi(text.substr(5, 2), nullptr, 16);
    return c;
}

std::string Colour::hex() const {
    // Room for "#", six digits and the terminator, which is enough while the channels lie in 0 to
    // 255.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", red, green, blue);
    return buffer;
}

Colour Colour::darker(double amount) const {
    return {mix(red, 0, amount), mix(green, 0, amount), mix(blue, 0, amount)};
}

Colour Colour::lighter(double amount) const {
    return {mix(red, 255, amount), mix(green, 255, amount), mix(blue, 255, amount)};
}

} // namespace assetgen
