#pragma once

#include "link/RailroadTriggerPosition.h"

#include <array>
#include <string>

// The words a puzzle's statements are made of: the city of each action point and the prefix that
// negates a name or a city.
struct CluedoWords {
    // In the current language: "koeln", "berlin", "muenchen", "salzburg", "wien" and
    // "cluedo_not_prefix_in_games".
    static CluedoWords Localized();

    // The city of an action point; empty for a position outside A to E.
    std::string GetTriggerNameForRailroadTriggerPosition(RailroadTriggerPosition position) const;
    std::string Negation(const std::string& text) const { return notPrefix + text; }

    std::array<std::string, 5> cities;
    std::string notPrefix;
};
