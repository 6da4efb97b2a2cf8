#pragma once

#include "animation/AnimationHandler.h"

// Continues the level as the skip button does.
class ForwardToNextLevelState : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
};
