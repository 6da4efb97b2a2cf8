#pragma once

#include "animation/AnimationHandler.h"

// Highlights the skip button: the sequence asks the child to tap it.
class OnTapAnimationHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
