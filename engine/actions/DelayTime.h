#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; a 0 s delay is over at its first step, the frame after it started.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    bool init() { return true; }
    void update(float t) override {}
};

} // namespace engine
