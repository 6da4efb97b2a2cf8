#pragma once

#include "animation/AnimationHandler.h"

// Shows a labelled button that leads to the level or game selection.
class ButtonAnimationHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
    void ButtonClicked(engine::Ref* sender);
};
