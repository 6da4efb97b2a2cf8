#pragma once

#include "animation/AnimationHandler.h"

namespace engine {
class Sprite;
}

// Shows a background, foreground or image and fades or moves it by its animation mode.
class ImageAnimationHandler : public AnimationHandler {
public:
    using AnimationHandler::AnimationHandler;

    void HandleAnimation() override;
    void AnimateSprite(engine::Sprite* sprite);
};
