/*
 * Mirrors bounceOut in time and value, so the small bounces come first and the big move last;
 * ease(0) is 1 - bounceOut(1) = 0.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/BounceCurve.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceIn>(action);
}

float EaseBounceIn::ease(float t) const {
    return 1.0f - bounceOut(1.0f - t);
}

} // namespace engine
