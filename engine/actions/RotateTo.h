#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target from its rotation at the start to an angle in degrees (clockwise positive),
// straight through the values in between.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_to(degrees) {}
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_from = 0.0f;
    float m_to;
};

} // namespace engine
