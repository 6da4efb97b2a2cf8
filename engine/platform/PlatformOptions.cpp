#include "engine/platform/PlatformOptions.h"

#include <charconv>

namespace engine {

namespace {

// Frames larger than this are surely a typing error; SDL would fail on them anyway.
constexpr int kMaxSide = 16384;

bool parseSide(const char* begin, const char* end, int& side) {
    const auto result = std::from_chars(begin, end, side);
    return result.ec == std::errc() && result.ptr == end && side > 0 && side <= kMaxSide;
}

} // namespace

bool PlatformOptions::setWindowSize(const std::string& text) {
    const std::size_t separator = text.find_first_of("xX");
    if (separator == std::string::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    const char* begin = text.data();
    if (!parseSide(begin, begin + separator, width) ||
        !parseSide(begin + separator + 1, begin + text.size(), height)) {
        return false;
    }
    windowWidth = width;
    windowHeight = height;
    return true;
}

} // namespace engine
