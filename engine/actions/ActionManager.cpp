/*
 * Keeps a list of running actions with their targets and steps them once per update. Stopping
 * happens in two stages: retire marks an entry dead and stops its action, and compact later drops
 * dead entries and releases what they held. While update is looping, compact does nothing, so
 * indices stay valid when a step adds or removes actions. Both the action and its target are
 * retained from addAction until their entry is compacted.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdio>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    for (const Entry& entry : m_entries) {
        // Dead entries do not count, so an action stopped during an update can be added again
        // before the list is compacted.
        if (entry.action == action && !entry.dead) {
            std::fprintf(stderr, "ActionManager: an action can run only once at a time; ignored\n");
            return;
        }
    }
    // Retained before startWithTarget, so both stay alive whatever that call does.
    action->retain();
    target->retain();
    m_entries.push_back(Entry{action, target, m_frame, paused, false});
    action->startWithTarget(target);
}

void ActionManager::retire(Entry& entry) {
    if (entry.dead) {
        return;
    }
    // Marked before stop is called, so if stop leads back to this entry the check above returns
    // and the action is not stopped twice.
    entry.dead = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : m_entries) {
        if (entry.action == action) {
            retire(entry);
        }
    }
    compact();
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target && entry.action->getTag() == tag) {
            retire(entry);
        }
    }
    // Has no effect when called from within a step; update compacts once its loop is over.
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            retire(entry);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (Entry& entry : m_entries) {
        retire(entry);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : m_entries) {
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            return entry.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [target](const Entry& e) { return !e.dead && e.target == target; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

// Touches just the entries present now; an action added later follows the paused argument of its
// own addAction call.
void ActionManager::pauseTarget(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            entry.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Index loop over the entries present at the start: steps may add actions (they wait a frame)
    // and may stop others (they are only marked here).
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An action added in frame 5 is skipped while m_frame is 5 and first steps in frame 6, so
        // beginFrame must be called for new actions to advance at all.
        if (m_entries[i].dead || m_entries[i].paused || m_entries[i].addedInFrame >= m_frame) {
            continue;
        }
        // A copy of the pointer, since a reference into m_entries could dangle after the step. The
        // action itself survives being stopped, because its release waits for compact.
        Action* action = m_entries[i].action;
        action->step(dt);
        // The step may have appended entries (reallocation) or stopped this one.
        Entry& entry = m_entries[i];
        if (!entry.dead && action->isDone()) {
            retire(entry);
        }
    }
    // Must be cleared first, or compact would return at once and the dead entries would stay.
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    if (m_updating) {
        return;
    }
    const auto isLive = [](const Entry& e) { return !e.dead; };
    // Most frames retire nothing; the stable partition below would still take a scratch buffer each time.
    if (std::all_of(m_entries.begin(), m_entries.end(), isLive)) {
        return;
    }
    // Releasing may destroy nodes whose destructors come back here, so detach the dead entries first.
    std::vector<Entry> dead;
    // Stable, so the remaining actions keep the order in which they were added and are stepped.
    auto split = std::stable_partition(m_entries.begin(), m_entries.end(), isLive);
    dead.assign(split, m_entries.end());
    m_entries.erase(split, m_entries.end());
    // The dead entries now live in a local vector, so a nested call sees a list of live entries
    // and cannot release these a second time.
    for (Entry& entry : dead) {
        entry.action->release();
        entry.target->release();
    }
}

} // namespace engine
