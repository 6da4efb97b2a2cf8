/*
 * Turns elapsed time into progress and passes it to update on each step.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::step(float dt) {
    addElapsed(dt);
    update(getProgress());
}

float ActionInterval::getProgress() const {
    // Tested before the division, so a duration already reached gives exactly 1.
    if (hasReached(getElapsed(), getDuration())) {
        return 1.0f;
    }
    return std::min(1.0f, getElapsed() / getDuration());
}

// With duration 2 and 0.5 s elapsed, t = 0.75 steps by 1.0 s. The first call steps even when delta
// is 0, so the start state is applied.
void ActionInterval::advanceTo(float t) {
    const float delta = t * getDuration() - getElapsed();
    if (delta > 0.0f || !hasStepped()) {
        step(std::max(0.0f, delta));
    }
}

} // namespace engine
