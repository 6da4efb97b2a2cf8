#pragma once

namespace engine {

// Frame times summed in float fall a hair short of round durations (60 x 1/60 < 1), so a duration
// counts as reached within this many seconds.
constexpr float FRAME_TIME_TOLERANCE = 1e-5f;

constexpr bool hasReached(float elapsed, float duration) {
    return elapsed + FRAME_TIME_TOLERANCE >= duration;
}

} // namespace engine
