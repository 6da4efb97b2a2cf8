/*
 * Calls execute on the step that finds no earlier one, whatever dt is.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float dt) {
    const bool first = !hasStepped();
    addElapsed(dt);
    if (first) {
        execute();
    }
}

} // namespace engine
