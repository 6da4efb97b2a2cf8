#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts very slowly and speeds up exponentially.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    explicit EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
