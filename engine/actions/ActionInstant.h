#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that does its work at its first step and is done.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void execute() = 0;
};

} // namespace engine
