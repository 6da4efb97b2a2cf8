/*
 * Runs one retained inner action a fixed number of times, restarting it after each round and
 * passing the unused time on. With a 0.5 s action and three rounds, a step of 1.2 s finishes two
 * and gives the third 0.2 s.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action != nullptr ? action->getDuration() * static_cast<float>(times) : 0.0f),
      m_inner(action), m_times(times) {
    if (m_inner != nullptr) {
        m_inner->retain();
    }
}

Repeat::~Repeat() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
    // With zero rounds the inner action never starts, and the first step completes the repeat.
    if (m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::step(float dt) {
    addElapsed(dt);
    float remaining = dt;
    while (m_count < m_times) {
        m_inner->step(remaining);
        // The inner step may have stopped this repeat, which leaves no target to restart on.
        if (getTarget() == nullptr || !m_inner->isDone()) {
            return;
        }
        // Read before the next start, which sets the elapsed time back to 0.
        remaining = m_inner->getLeftover();
        m_inner->stop();
        ++m_count;
        if (m_count < m_times) {
            m_inner->startWithTarget(getTarget());
        }
    }
}

void Repeat::stop() {
    if (m_inner->getTarget() != nullptr) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
