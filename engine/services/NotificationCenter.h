#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications with an optional object, delivered synchronously on the main thread in the
// order observers were added. An observer removed during a dispatch is not called afterwards; one
// added during a dispatch first hears the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // target identifies the observer for removal; it is never dereferenced.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    // Drops observers marked as removed, once no dispatch is running.
    void compact();

    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<Observer> m_observers;
    int m_dispatchDepth = 0;
};

} // namespace engine
