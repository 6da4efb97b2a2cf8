#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and timed callbacks, keyed by (target, key). A callback added during a tick
// first runs in the next tick, so "after 0 s" means the next frame. Targets are never dereferenced.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback(dt)` every frame; one update per target.
    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);
    // First call after `delay`, then every `interval` (0 = every frame) for `repeat` more calls.
    // Scheduling an existing (target, key) again replaces it and starts its clock afresh.
    void schedule(Callback callback, const void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Paused callbacks keep their elapsed time and carry on when resumed.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);

private:
    struct Entry {
        const void* target = nullptr;
        std::string key;
        bool isUpdate = false;
        Callback callback;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned int remaining = 0;
        float elapsed = 0.0f;
        bool delayPassed = false;
        bool paused = false;
        bool fresh = false;
        bool dead = false;
    };

    Entry* find(const void* target, const std::string& key, bool isUpdate);
    const Entry* find(const void* target, const std::string& key, bool isUpdate) const;
    void add(Entry entry);
    void kill(Entry& entry);
    void runEntry(Entry& entry, float dt);
    void compact();

    // Stable addresses: a running callback may add entries.
    std::vector<std::unique_ptr<Entry>> m_entries;
    bool m_inTick = false;
};

} // namespace engine
