#pragma once

#include "content/records/ContentTypes.h"

namespace engine {
class Sprite;
} // namespace engine

// The world's name on a board over the middle of its home picture ("FUN PARK" on the park's arch),
// in the player's language. It is a child of that picture, so it scales and moves with it.
class WorldNameSign {
public:
    // The board's centre in the home pictures, drawn 1024 x 768, measured from their top left.
    static constexpr float kCentreX = 512.0f;
    static constexpr float kCentreFromTop = 195.0f;
    // The board's lower edge, from the pictures' top: menus in front of them keep below it.
    static constexpr float kBottomFromTop = 232.0f;

    // Puts the world's sign on the home picture; nothing when the picture has no size.
    static void AddTo(engine::Sprite* homePicture, StoryPackage world);
};
