/*
 * Groups actions that run in parallel and holds a reference to each of them. Its duration is that
 * of the longest child, but isDone asks the children themselves rather than the elapsed time.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions side by side; done when the longest is.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Collects the pointers in a vector for the other overload, which drops null entries.
    template <typename... Actions> static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override { advanceTo(t); }
    bool isDone() const override;
    void stop() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
};

} // namespace engine
