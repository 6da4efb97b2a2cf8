/*
 * Plays a list of retained actions in order, with m_index marking the one now running. Each step
 * goes to that action, and the time it did not need flows on to the next until one is still
 * unfinished or the list ends.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (const FiniteTimeAction* action : actions) {
        total += action->getDuration();
    }
    return total;
}

// Works on its own copy, so the caller's list keeps its null entries.
std::vector<FiniteTimeAction*> withoutNulls(std::vector<FiniteTimeAction*> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(withoutNulls(actions));
}

// The base is built before m_actions, so the list is filtered separately for the duration, which
// reads every entry.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(withoutNulls(actions))), m_actions(withoutNulls(actions)) {
    for (FiniteTimeAction* action : m_actions) {
        action->retain();
    }
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = 0;
    // An empty sequence starts nothing and is done after its first step.
    if (!m_actions.empty()) {
        m_actions[0]->startWithTarget(target);
    }
}

void Sequence::step(float dt) {
    addElapsed(dt);
    float remaining = dt;
    while (m_index < m_actions.size()) {
        FiniteTimeAction* current = m_actions[m_index];
        // With actions of 0.3 s and 0.5 s, a step of 0.4 s finishes the first and gives the second
        // 0.1 s.
        current->step(remaining);
        // A callback inside may have stopped the whole sequence.
        if (getTarget() == nullptr || !current->isDone()) {
            return;
        }
        remaining = current->getLeftover();
        current->stop();
        ++m_index;
        if (m_index < m_actions.size()) {
            // Started only now, so that it reads its starting values from where the previous
            // action left the target.
            m_actions[m_index]->startWithTarget(getTarget());
        }
    }
}

void Sequence::stop() {
    // Only the action at m_index can be running: earlier ones were stopped as they finished, later
    // ones have not started.
    if (m_index < m_actions.size() && m_actions[m_index]->getTarget() != nullptr) {
        m_actions[m_index]->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
