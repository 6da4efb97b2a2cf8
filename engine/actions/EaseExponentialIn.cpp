/*
 * Bends progress along a rising power of two, slow at first.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const {
    // The formula alone would give 2^-10, about 0.001, at the start instead of 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

} // namespace engine
