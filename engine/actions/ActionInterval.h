#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that changes its target gradually: each step applies the state at the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
public:
    void step(float dt) override;
    // Applies the state at progress t: 0 at the start, 1 at the end (easing may pass values beyond).
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    float getProgress() const;
    // For actions built of others: runs them forward to progress t; time never runs backwards.
    void advanceTo(float t);
};

} // namespace engine
