/*
 * Supplies the closing text of a won memory game, ended with a line break.
 */
#include "games/park/memory/DrivingMemory_ValuationScreen.h"

#include "content/Localization.h"

std::string DrivingMemory_ValuationScreen::GetValuationString() {
    return Localization::Instance()->Localize("memory_all_pairs_found") + "\n";
}
