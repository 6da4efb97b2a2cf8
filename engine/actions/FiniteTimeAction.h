#pragma once

#include "engine/actions/Action.h"
#include "engine/base/FrameTime.h"

namespace engine {

// An action with a known length in seconds. Time runs in elapsed seconds so that a sequence can hand
// the time one step left over to the next action in the same frame.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }
    // Seconds of the last step that this action did not need (0 while running).
    virtual float getLeftover() const;
    bool isDone() const override { return m_stepped && hasReached(m_elapsed, m_duration); }
    void startWithTarget(Node* target) override;

protected:
    explicit FiniteTimeAction(float duration);
    void addElapsed(float dt);
    bool hasStepped() const { return m_stepped; }

private:
    float m_duration;
    float m_elapsed = 0.0f;
    bool m_stepped = false;
};

} // namespace engine
