#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down exponentially towards the end.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
