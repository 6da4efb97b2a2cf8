/*
 * Turns an absolute destination into a displacement for the inherited move.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start that the base call has just stored, so each restart gets a fresh
    // displacement.
    setDelta(m_end - getStart());
}

} // namespace engine
