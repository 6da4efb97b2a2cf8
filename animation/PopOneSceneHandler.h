#pragma once

#include "animation/AnimationHandler.h"

// Pops the sequence shown on top of a menu.
class PopOneSceneHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
