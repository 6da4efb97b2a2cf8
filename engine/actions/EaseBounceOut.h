#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Arrives like a dropped ball: overshoot-free bounces that settle at the end.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
