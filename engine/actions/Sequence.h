#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions one after the other. Time one action leaves over goes to the next in the same step,
// so instant actions and 0 s delays after a finished action happen in that frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions> static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override { advanceTo(t); }
    bool isDone() const override { return hasStepped() && m_index >= m_actions.size(); }
    void stop() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::size_t m_index = 0;
};

} // namespace engine
