/*
 * Makes autoreleased fades; the starting opacity is taken when one starts, not here.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

} // namespace engine
