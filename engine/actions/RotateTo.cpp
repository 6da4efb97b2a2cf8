/*
 * Turns a node linearly from the rotation read at the start to the requested angle.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getRotation();
}

void RotateTo::update(float t) {
    // Takes no shortest way: from 350 to 10 degrees, the halfway point is 180.
    getTarget()->setRotation(m_from + (m_to - m_from) * t);
}

} // namespace engine
