/*
 * Joins two mirrored exponential halves that meet at 0.5.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include <cmath>

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialInOut>(action);
}

float EaseExponentialInOut::ease(float t) const {
    // Pins both ends, which the formula would miss by about 0.0005.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // Runs from -1 to 1; t = 0.25 gives -0.5 and a result of 0.5 * 2^-5, about 0.016.
    const float u = 2.0f * t - 1.0f;
    return t < 0.5f ? 0.5f * std::pow(2.0f, 10.0f * u) : 0.5f * (2.0f - std::pow(2.0f, -10.0f * u));
}

} // namespace engine
