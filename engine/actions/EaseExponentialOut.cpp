/*
 * Bends progress along a falling power of two, fast at first.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
    // The formula alone would end at about 0.999 instead of 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

} // namespace engine
