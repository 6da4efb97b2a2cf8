#pragma once

#include "animation/AnimationHandler.h"

// Leaves the sequence for the root menu.
class ForwardToMainMenuHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
