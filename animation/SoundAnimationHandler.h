#pragma once

#include "animation/AnimationHandler.h"

// Plays the action's spoken sound as the music track.
class SoundAnimationHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
    // The spoken sound's length in the current language lengthens the action.
    float GetEndtimeOfAnimation() override;
};
