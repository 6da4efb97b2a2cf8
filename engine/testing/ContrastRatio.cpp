/*
 * Computes contrast in two steps: each colour becomes a luminance through a table of linear
 * channel values, then the two luminances are compared as a ratio.
 */
#include "engine/testing/ContrastRatio.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// sRGB channel bytes to linear light, once for all 256 values.
const std::array<double, 256>& linearChannels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // The curve is straight near black: byte 10 (0.039) is divided by 12.92, byte 11
            // (0.043) takes the power.
            values[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}

} // namespace

double relativeLuminance(const Color3B& colour) {
    const std::array<double, 256>& linear = linearChannels();
    // The weights add up to 1, so white gives 1.
    return 0.2126 * linear[colour.r] + 0.7152 * linear[colour.g] + 0.0722 * linear[colour.b];
}

double contrastRatio(double firstLuminance, double secondLuminance) {
    const double lighter = std::max(firstLuminance, secondLuminance);
    const double darker = std::min(firstLuminance, secondLuminance);
    // The 0.05 keeps the divisor above zero; black and white give 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

double contrastRatio(const Color3B& first, const Color3B& second) {
    return contrastRatio(relativeLuminance(first), relativeLuminance(second));
}

} // namespace engine
