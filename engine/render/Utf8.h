#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The UTF-8 steps text drawing and text input need: walking code points and removing the last one.
class Utf8 {
public:
    // The code point starting at byte `position`, and in `length` its byte count (1 for a broken
    // sequence, which yields U+FFFD so the walk always moves on).
    static char32_t decode(const std::string& text, std::size_t position, std::size_t& length);
    // The text without its last code point; empty text stays empty.
    static std::string dropLast(const std::string& text);
    static std::size_t countCodePoints(const std::string& text);
};

} // namespace engine
