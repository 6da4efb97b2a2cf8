#pragma once

#include <cstddef>
#include <cstdint>

// The POSIX 48-bit linear congruential generator (the one behind srand48 / lrand48) with a state of
// its own, so that a puzzle drawn from a seed is the same every time and the game's other random
// draws are left untouched.
class Lrand48Stream {
public:
    explicit Lrand48Stream(long seed = 0) { Seed(seed); }

    // As srand48: the seed's low 32 bits above the fixed low word 0x330E.
    void Seed(long seed) {
        m_state = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330EU;
    }

    // As lrand48: the next value in [0, 2^31).
    long Next() {
        m_state = (kMultiplier * m_state + kIncrement) & kMask;
        return static_cast<long>(m_state >> 17);
    }

    // The next value taken modulo count; 0 when there is nothing to choose from.
    int Below(std::size_t count) {
        const long value = Next();
        return count == 0 ? 0 : static_cast<int>(value % static_cast<long>(count));
    }

private:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr std::uint64_t kIncrement = 0xBULL;
    static constexpr std::uint64_t kMask = (1ULL << 48) - 1;

    std::uint64_t m_state = 0;
};
