#pragma once

#include "games/detective/deduction/CluedoStatementContainer.h"
#include "link/RailroadTriggerPosition.h"

#include <map>
#include <memory>

// A generated deduction puzzle: the witnesses of each action point A to E and the solution, the
// culprit and the action point where the culprit stands.
class CluedoLevelData {
public:
    // The slots of that action point, or nullptr for a position outside A to E.
    CluedoStatementContainer* GetContainer(RailroadTriggerPosition position);
    const CluedoStatementContainer* GetContainer(RailroadTriggerPosition position) const;

    std::map<RailroadTriggerPosition, CluedoStatementContainer> containers;
    std::shared_ptr<const CluedoNameData> solutionName;
    RailroadTriggerPosition solutionPosition = static_cast<RailroadTriggerPosition>(-1);
};
