#pragma once

#include "games/detective/bag/BagData.h"

#include <optional>
#include <string>

namespace engine {
class Sprite;
}

// One code slot of the safe: its background (empty, or the green, orange or red feedback), the
// slot's sprite, the bag dropped into it and that bag's kind. Copies kept in the history hold the
// names only; their sprites belong to the pop-up that made them.
class BagItem {
public:
    void setBackgroundImage(const std::string& name);
    bool HasBag() const { return bagData.has_value(); }
    // The names and the bag's kind, without the pop-up's sprites: what the history keeps.
    BagItem CopyWithoutSprites() const;

    std::string backgroundImageName;
    engine::Sprite* slotSprite = nullptr;
    engine::Sprite* bagSprite = nullptr;
    std::optional<BagData> bagData;
};
