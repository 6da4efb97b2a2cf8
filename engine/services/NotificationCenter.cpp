#include "engine/services/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    m_observers.push_back(Observer{target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& observer : m_observers) {
        if (observer.target == target && observer.name == name) {
            observer.removed = true;
        }
    }
    compact();
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (Observer& observer : m_observers) {
        if (observer.target == target) {
            observer.removed = true;
        }
    }
    compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Only the observers present when the post starts hear it; entries are marked rather than
    // erased while a dispatch runs, so indices stay valid for nested posts too.
    const std::size_t count = m_observers.size();
    ++m_dispatchDepth;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_observers[i].removed || m_observers[i].name != name) {
            continue;
        }
        // A copy, because the callback may add observers and so move the vector's storage.
        Callback callback = m_observers[i].callback;
        callback(object);
    }
    --m_dispatchDepth;
    compact();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const Observer& observer) {
        return !observer.removed && observer.target == target && observer.name == name;
    });
}

void NotificationCenter::compact() {
    if (m_dispatchDepth > 0) {
        return;
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const Observer& observer) { return observer.removed; }),
                      m_observers.end());
}

} // namespace engine
