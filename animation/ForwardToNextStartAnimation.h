#pragma once

#include "animation/AnimationHandler.h"

// Goes on to the next level's start animation, keeping this scene's buttons.
class ForwardToNextStartAnimation : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
