#pragma once

#include "animation/AnimationHandler.h"

// Shows a caption on a white band across the screen until the scene is left.
class TextAnimationHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
