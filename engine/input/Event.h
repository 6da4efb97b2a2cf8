#pragma once

namespace engine {

class Node;

// What a listener callback learns besides the touch or key: the node it was registered for.
class Event {
public:
    explicit Event(Node* currentTarget) : m_currentTarget(currentTarget) {}
    Node* getCurrentTarget() const { return m_currentTarget; }

private:
    Node* m_currentTarget;
};

} // namespace engine
