/*
 * Walks UTF-8 text one code point at a time. Both dropLast and countCodePoints rely on decode,
 * which reports a length of at least 1 even for broken bytes.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

char32_t Utf8::decode(const std::string& text, std::size_t position, std::size_t& length) {
    // The position must be below text.size(); it is not checked here.
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t count = 1;
    char32_t codePoint = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        count = 4;
        codePoint = lead & 0x07;
    } else if (lead >= 0xE0) {
        count = lead < 0xF0 ? 3 : 1;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xC0) {
        count = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0x80) {
        length = 1;
        return 0xFFFD;
    }
    // Leads from 0xF8 up took the three-byte branch with a count of 1 and are rejected here.
    if (count == 1 && lead >= 0x80) {
        length = 1;
        return 0xFFFD;
    }
    if (position + count > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!isContinuation(byte)) {
            length = 1;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    length = count;
    return codePoint;
}

std::string Utf8::dropLast(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    std::size_t start = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte of the last code point.
    while (start > 0 && text.size() - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    std::size_t length = 0;
    // For "a" followed by E2 82 AC, start is 1 and length 3, which reaches the end, so "a"
    // remains.
    decode(text, start, length);
    if (start + length != text.size()) {
        // The tail was not one well-formed code point: drop a single byte.
        start = text.size() - 1;
    }
    return text.substr(0, start);
}

std::size_t Utf8::countCodePoints(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count) {
        std::size_t length = 0;
        decode(text, position, length);
        position += length;
    }
    return count;
}

} // namespace engine
