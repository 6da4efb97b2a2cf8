#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction;

// Runs an action again and again until stopped. An action without duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;
    bool init() { return m_inner != nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    FiniteTimeAction* m_inner;
};

} // namespace engine
