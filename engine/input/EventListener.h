#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners the event dispatcher calls for the node they are registered with.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    Node* getAssociatedNode() const { return m_node; }
    bool isRegistered() const { return m_node != nullptr; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    Node* m_node = nullptr;
};

} // namespace engine
