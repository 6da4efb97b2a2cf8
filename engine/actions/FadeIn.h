#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Sets the target fully transparent when it starts, then fades it to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    void startWithTarget(Node* target) override;
};

} // namespace engine
