/*
 * Answers questions about the witness slots of one action point; a slot counts as free while its
 * name is null.
 */
#include "games/detective/deduction/CluedoStatementContainer.h"

#include <algorithm>
#include <climits>

namespace {

// INT_MAX puts empty slots last, while a name whose index is still -1 comes before the numbered
// ones.
int SortIndex(const CluedoStatementData& slot) {
    if (!slot.name) {
        return INT_MAX;
    }
    return slot.name->index;
}

} // namespace

std::vector<CluedoStatementData> CluedoStatementContainer::GetOrderedList() const {
    std::vector<CluedoStatementData> list = statements;
    SortList(list);
    return list;
}

// The sort is stable, so slots with equal indices, empty ones included, keep their order.
void CluedoStatementContainer::SortList(std::vector<CluedoStatementData>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const CluedoStatementData& a, const CluedoStatementData& b) {
                         return SortIndex(a) < SortIndex(b);
                     });
}

// The pointer leads into statements and is valid only until that vector reallocates.
CluedoStatementData* CluedoStatementContainer::FirstFreeSlot() {
    for (CluedoStatementData& slot : statements) {
        if (!slot.name) {
            return &slot;
        }
    }
    return nullptr;
}

// Compares object identity, not text; a null argument matches an empty slot.
bool CluedoStatementContainer::HasName(const CluedoNameData* name) const {
    return std::any_of(statements.begin(), statements.end(),
                       [name](const CluedoStatementData& slot) { return slot.name.get() == name; });
}

int CluedoStatementContainer::OccupiedCount() const {
    return static_cast<int>(
        std::count_if(statements.begin(), statements.end(),
                      [](const CluedoStatementData& slot) { return slot.name != nullptr; }));
}
