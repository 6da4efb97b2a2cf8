/*
 * Copies the localized words into a plain value, so a later language change does not reach a word
 * set already made. City lookups then read only that copy.
 */
#include "games/detective/deduction/CluedoWords.h"

#include "content/Localization.h"

CluedoWords CluedoWords::Localized() {
    Localization* texts = Localization::Instance();
    CluedoWords words;
    words.cities = {texts->Localize("koeln"), texts->Localize("berlin"), texts->Localize("muenchen"),
                    texts->Localize("salzburg"), texts->Localize("wien")};
    words.notPrefix = texts->Localize("cluedo_not_prefix_in_games");
    return words;
}

std::string CluedoWords::GetTriggerNameForRailroadTriggerPosition(RailroadTriggerPosition position) const {
    if (position < RailroadTriggerPositionA || position > RailroadTriggerPositionE) {
        return {};
    }
    // Relies on positions A to E being 0 to 4, in the order the cities were filled.
    return cities[static_cast<std::size_t>(position)];
}
