#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends, fast in the middle.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    explicit EaseExponentialInOut(ActionInterval* action) : ActionEase(action) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
