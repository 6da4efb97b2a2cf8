/*
 * Looks up the witness slots of an action point and gives a pointer into the map, or nullptr when
 * the position has no entry.
 */
#include "games/detective/deduction/CluedoLevelData.h"

CluedoStatementContainer* CluedoLevelData::GetContainer(RailroadTriggerPosition position) {
    const auto found = containers.find(position);
    return found != containers.end() ? &found->second : nullptr;
}

const CluedoStatementContainer* CluedoLevelData::GetContainer(RailroadTriggerPosition position) const {
    const auto found = containers.find(position);
    return found != containers.end() ? &found->second : nullptr;
}
