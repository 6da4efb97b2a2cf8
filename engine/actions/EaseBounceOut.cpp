/*
 * Passes progress through the shared bounceOut curve, so this class holds no formula of its own.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/BounceCurve.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
    return bounceOut(t);
}

} // namespace engine
