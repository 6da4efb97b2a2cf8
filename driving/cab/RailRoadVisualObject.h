#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Sprite;
}

// A rail part or a prop of the scrolling landscape. The sprites belong to the scene's node tree; the
// record only points at them, and its owner (the scene's lists and pools) outlives them on screen.
struct RailRoadVisualObject {
    // Props are found in their pool by this name.
    std::string imageName;
    engine::Sprite* mainSprite = nullptr;
    // Rails: the overlay drawn above the cabin's floor; props: none.
    engine::Sprite* secondSprite = nullptr;
    // Props only: the way it drifts, down the screen when driving forward.
    engine::Vec2 direction;
};
