#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their targets. An action and its target are retained while it runs. An action
// added in a frame first advances in the next frame (beginFrame() marks where a frame starts).
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now; paused actions wait for resumeTarget().
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void beginFrame() { ++m_frame; }
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        unsigned long long addedInFrame;
        bool paused;
        bool dead;
    };

    void retire(Entry& entry);
    void compact();

    std::vector<Entry> m_entries;
    unsigned long long m_frame = 0;
    bool m_updating = false;
};

} // namespace engine
