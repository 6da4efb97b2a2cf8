#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action along a curve of its progress instead of linearly.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init() { return m_inner != nullptr; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    explicit ActionEase(ActionInterval* inner);
    // Maps linear progress in [0, 1] to eased progress; 0 -> 0 and 1 -> 1.
    virtual float ease(float t) const = 0;

private:
    ActionInterval* m_inner;
};

} // namespace engine
