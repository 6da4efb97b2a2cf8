#include "engine/render/TextMasks.h"

namespace engine {

namespace {

// Five bits per channel, each in the middle of its step of eight: a channel a few steps off decodes the
// same. The numbers are spread over the codes, so that neighbouring captions get unlike colours.
constexpr std::uint32_t kCodeBits = 15;
constexpr std::uint32_t kCodeMask = (1u << kCodeBits) - 1;
constexpr std::uint32_t kSpread = 12345;

constexpr std::uint32_t inverseOfSpread() {
    // Newton's iteration for the inverse of an odd number modulo a power of two.
    std::uint32_t inverse = kSpread;
    for (int i = 0; i < 5; ++i) {
        inverse = (inverse * (2 - kSpread * inverse)) & kCodeMask;
    }
    return inverse;
}

constexpr std::uint32_t kUnspread = inverseOfSpread();
static_assert(((kSpread * kUnspread) & kCodeMask) == 1, "the spread must be invertible");

std::uint8_t channel(std::uint32_t fiveBits) {
    return static_cast<std::uint8_t>((fiveBits << 3) | 4u);
}

} // namespace

Color3B TextMasks::add(const Node& label, int left, int top, int right, int bottom) {
    m_masks.push_back(Mask{&label, left, top, right, bottom});
    const std::uint32_t code = (static_cast<std::uint32_t>(m_masks.size()) * kSpread) & kCodeMask;
    return Color3B(channel(code >> 10), channel((code >> 5) & 31u), channel(code & 31u));
}

int TextMasks::find(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    const std::uint32_t code = (static_cast<std::uint32_t>(r >> 3) << 10) |
                               (static_cast<std::uint32_t>(g >> 3) << 5) | static_cast<std::uint32_t>(b >> 3);
    const std::uint32_t number = (code * kUnspread) & kCodeMask;
    return number >= 1 && number <= m_masks.size() ? static_cast<int>(number) - 1 : -1;
}

} // namespace engine
