/*
 * Moves a node in a straight line from the position it has at the start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the stored start rather than the current position, so rounding errors do not
    // add up.
    getTarget()->setPosition(m_start + m_delta * t);
}

} // namespace engine
