/*
 * Restarts one retained inner action whenever it finishes and spends the time left over on further
 * rounds within the same step. A 0.5 s action given 1.2 s finishes two rounds and is 0.2 s into
 * the third.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_inner(action) {
    if (m_inner != nullptr) {
        m_inner->retain();
    }
}

RepeatForever::~RepeatForever() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    float remaining = dt;
    for (;;) {
        m_inner->step(remaining);
        // The inner step may have stopped this action, and then there is no target to restart on.
        if (getTarget() == nullptr || !m_inner->isDone()) {
            return;
        }
        // Read before the restart, which sets the elapsed time back to 0.
        remaining = m_inner->getLeftover();
        m_inner->startWithTarget(getTarget());
        // Without time left (or without duration) the next round waits for the next frame.
        if (remaining <= 0.0f || m_inner->getDuration() <= 0.0f) {
            // A zero-length round uses up no time, so a positive remainder would keep this loop
            // running forever.
            return;
        }
    }
}

void RepeatForever::stop() {
    if (m_inner->getTarget() != nullptr) {
        m_inner->stop();
    }
    Action::stop();
}

} // namespace engine
