#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target when the
// node runs it, steps it once per frame from the next frame on, and stops it when done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Captures the target's current values; calling it again restarts the action.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action finishes or is stopped; it leaves the target as it is.
    virtual void stop();

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

} // namespace engine
