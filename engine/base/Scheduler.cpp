/*
 * Runs per-frame updates and timed callbacks from one list, in the order they were added.
 * Scheduling appends an entry, and cancelling or replacing one only marks it dead. Dead entries
 * are skipped by find() and update() and erased by compact(), which waits until the tick is over
 * so that a running callback is not destroyed under itself. update() drives everything by passing
 * each live entry to runEntry().
 */
#include "engine/base/Scheduler.h"

#include "engine/base/FrameTime.h"

#include <algorithm>

namespace engine {

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key, bool isUpdate) {
    for (auto& entry : m_entries) {
        // Dead entries do not match, so a key can be scheduled again while its retired entry still
        // awaits compaction. Updates ignore the key, as a target has just one.
        if (!entry->dead && entry->target == target && entry->isUpdate == isUpdate &&
            (isUpdate || entry->key == key)) {
            return entry.get();
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* target, const std::string& key, bool isUpdate) const {
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

void Scheduler::add(Entry entry) {
    entry.fresh = m_inTick;
    // The old entry may be the callback that is running right now, so it is retired, not overwritten.
    if (Entry* existing = find(entry.target, entry.key, entry.isUpdate)) {
        existing->dead = true;
    }
    m_entries.push_back(std::make_unique<Entry>(std::move(entry)));
    if (!m_inTick) {
        compact();
    }
}

void Scheduler::kill(Entry& entry) {
    entry.dead = true;
    // The callback may own captured objects; drop them now, not at the next compaction.
    if (!m_inTick) {
        compact();
    }
}

// runEntry() calls update entries directly, so the timing fields set here do not influence them.
void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    Entry entry;
    entry.target = target;
    entry.isUpdate = true;
    entry.callback = std::move(callback);
    entry.remaining = REPEAT_FOREVER;
    entry.delayPassed = true;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* entry = find(target, std::string(), true)) {
        kill(*entry);
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    Entry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(callback);
    // Negative times count as zero, which makes the entry due on its next tick.
    entry.interval = std::max(0.0f, interval);
    entry.delay = std::max(0.0f, delay);
    entry.remaining = repeat;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* entry = find(target, key, false)) {
        kill(*entry);
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& entry : m_entries) {
        if (entry->target == target) {
            entry->dead = true;
        }
    }
    if (!m_inTick) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& entry : m_entries) {
        entry->dead = true;
    }
    if (!m_inTick) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key, false) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return find(target, std::string(), true) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& entry : m_entries) {
        if (entry->target == target) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& entry : m_entries) {
        if (entry->target == target) {
            entry->paused = false;
        }
    }
}

void Scheduler::runEntry(Entry& entry, float dt) {
    if (entry.isUpdate) {
        entry.callback(dt);
        return;
    }
    entry.elapsed += dt;
    // The first wait is the delay and later ones the interval: delay 0.5, interval 1 and repeat 2
    // fire at about 0.5, 1.5 and 2.5 s, with remaining going 2, 1, 0.
    const float due = entry.delayPassed ? entry.interval : entry.delay;
    if (!hasReached(entry.elapsed, due)) {
        return;
    }
    const float elapsed = entry.elapsed;
    // Keep the remainder for an even rhythm, but never queue up missed periods after a long frame.
    entry.elapsed = std::max(0.0f, entry.elapsed - due);
    // With interval 1, an elapsed 1.25 carries 0.25 over, while 2.5 leaves 1.5, a whole missed
    // period, and restarts from 0.
    if (entry.elapsed >= entry.interval) {
        entry.elapsed = 0.0f;
    }
    entry.delayPassed = true;
    const bool last = entry.remaining == 0;
    if (!last && entry.remaining != REPEAT_FOREVER) {
        --entry.remaining;
    }
    if (last) {
        // Marked before the call, so the callback sees its key as unscheduled and may schedule it
        // again without the new entry being affected.
        entry.dead = true;
    }
    // A timed callback receives the time since its last call, including any remainder carried
    // over, not the frame's dt.
    entry.callback(elapsed);
}

void Scheduler::update(float dt) {
    m_inTick = true;
    // Index loop: callbacks may append entries, which must wait for the next tick.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference stays valid if a callback makes the vector grow, because the entries are
        // allocated separately.
        Entry& entry = *m_entries[i];
        if (entry.dead || entry.paused || entry.fresh) {
            continue;
        }
        runEntry(entry, dt);
    }
    m_inTick = false;
    // Entries added during this tick become eligible for the next one.
    for (auto& entry : m_entries) {
        entry->fresh = false;
    }
    compact();
}

void Scheduler::compact() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                    m_entries.end());
}

} // namespace engine
