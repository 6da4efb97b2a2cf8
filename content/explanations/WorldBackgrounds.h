#pragma once

#include "content/records/ContentTypes.h"

#include <map>
#include <string>

// The background pictures every explanation and most tutorial pages show, per world.
inline std::map<StoryPackage, std::string> WorldBackgrounds() {
    return {{0, "Funpark Hintergrund - Gleis Norma.png"}, {1, "Detektiv-BG Bahnsteig+Zug.png"}};
}
