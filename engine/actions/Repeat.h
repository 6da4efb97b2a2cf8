/*
 * Repeats an inner action by counting finished rounds: step drives the action and the count, not
 * the elapsed time, decides when the repeat is done.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times back to back.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    Repeat(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    // Starting, stepping and stopping rely on a non-null inner action.
    bool init() { return m_inner != nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override { advanceTo(t); }
    // The step check keeps a repeat of zero rounds from being done before its first step.
    bool isDone() const override { return hasStepped() && m_count >= m_times; }
    void stop() override;

private:
    FiniteTimeAction* m_inner;
    unsigned int m_times;
    unsigned int m_count = 0;
};

} // namespace engine
