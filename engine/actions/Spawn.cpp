/*
 * Runs a list of retained actions at the same time, giving each one the full step. A child's
 * target doubles as its running flag: a finished child is stopped, which clears the target, and
 * the group is done once no child has one.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<FiniteTimeAction*> withoutNulls(std::vector<FiniteTimeAction*> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (const FiniteTimeAction* action : actions) {
        // The constructor passes its list in unfiltered, so null entries must be skipped here.
        if (action != nullptr) {
            longest = std::max(longest, action->getDuration());
        }
    }
    return longest;
}
} // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(withoutNulls(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), m_actions(withoutNulls(actions)) {
    for (FiniteTimeAction* action : m_actions) {
        action->retain();
    }
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::step(float dt) {
    // Counts against the longest child: with 0.2 s and 0.5 s, a step of 0.6 s leaves 0.1 s over.
    addElapsed(dt);
    for (FiniteTimeAction* action : m_actions) {
        // This child finished in an earlier step and must not run again while longer ones go on.
        if (action->getTarget() == nullptr) {
            continue;
        }
        action->step(dt);
        // The child's step may have stopped the whole group, and stop has then ended the other
        // children too.
        if (getTarget() == nullptr) {
            return;
        }
        if (action->isDone()) {
            action->stop();
        }
    }
}

bool Spawn::isDone() const {
    // Without this check an empty group, for which all_of returns true, would be done before its
    // first step.
    if (!hasStepped()) {
        return false;
    }
    return std::all_of(m_actions.begin(), m_actions.end(),
                       [](const FiniteTimeAction* action) { return action->getTarget() == nullptr; });
}

void Spawn::stop() {
    for (FiniteTimeAction* action : m_actions) {
        // Children that finished earlier were already stopped and are not stopped twice.
        if (action->getTarget() != nullptr) {
            action->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
