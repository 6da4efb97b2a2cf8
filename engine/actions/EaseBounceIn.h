#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Leaves like a ball bouncing up from rest: the bounces come first.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    explicit EaseBounceIn(ActionInterval* action) : ActionEase(action) {}

protected:
    float ease(float t) const override;
};

} // namespace engine
