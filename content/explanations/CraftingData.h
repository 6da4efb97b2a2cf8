#pragma once

#include <string>

// One crafting sheet of a world: its thumbnail, the full picture and the key of its name.
struct CraftingData {
    std::string thumbnail;
    std::string picture;
    std::string nameKey;
};
