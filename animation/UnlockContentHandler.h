#pragma once

#include "animation/AnimationHandler.h"

// Unlocks a story or a game of the level's world for the signed-in player.
class UnlockContentHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
    void UnlockStory();
    void UnlockGame();
};
