#pragma once

#include "engine/render/Sprite.h"

#include <string>

// Pictures of the widgets: a missing picture gives an empty sprite (the texture cache has already
// named the file), so a widget keeps its layout and the game goes on.
class WidgetSprites {
public:
    static engine::Sprite* Create(const std::string& file);
};
