/*
 * Makes delays owned by the autorelease pool; keeping one past the frame needs a retain.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

} // namespace engine
