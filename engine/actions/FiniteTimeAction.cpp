/*
 * Keeps the running time of an action, from which its end and its unused time are worked out.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : m_duration(std::max(0.0f, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    // Until the first step, even a zero-length action does not count as done.
    m_stepped = false;
}

void FiniteTimeAction::addElapsed(float dt) {
    m_elapsed += std::max(0.0f, dt);
    m_stepped = true;
}

float FiniteTimeAction::getLeftover() const {
    // A 1 s action stepped to 1.25 s leaves 0.25 s.
    return m_stepped && m_elapsed > m_duration ? m_elapsed - m_duration : 0.0f;
}

} // namespace engine
