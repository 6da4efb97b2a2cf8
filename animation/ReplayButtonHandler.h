#pragma once

#include "animation/AnimationHandler.h"

// Takes part in the time line only; the replay button is part of the button bar.
class ReplayButtonHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
