#pragma once

#include "games/detective/deduction/CluedoStatementData.h"

#include <vector>

// The witness slots of one action point, in the order they were filled.
class CluedoStatementContainer {
public:
    CluedoStatementContainer() = default;
    explicit CluedoStatementContainer(int slots) : statements(static_cast<std::size_t>(slots)) {}

    // A copy of the slots sorted by the names' list index, lowest first; empty slots come last.
    std::vector<CluedoStatementData> GetOrderedList() const;
    static void SortList(std::vector<CluedoStatementData>& list);

    // The first slot nobody stands in, or nullptr when all are taken.
    CluedoStatementData* FirstFreeSlot();
    bool HasName(const CluedoNameData* name) const;
    int OccupiedCount() const;

    std::vector<CluedoStatementData> statements;
};
