#pragma once

#include "engine/scene/Node.h"
#include "games/detective/bag/BagCodeSnapshot.h"

#include <vector>

// The current player's last seven attempts, newest at the top: each a row of small slots with
// their feedback and the bag that was in them.
class BagCodeHistoryViewController : public engine::Node {
public:
    static constexpr int kRows = 7;
    static constexpr float kSlotScale = 0.25f;

    static BagCodeHistoryViewController* create();
    bool init() override;

    // A new attempt grows in at the top; the rows below move down and the eighth goes.
    void AddSnapshot(const BagCodeSnapshot& snapshot);
    // The rows of another player's history (newest first).
    void setHistory(const std::vector<BagCodeSnapshot>& history);
    void Clear();
    std::size_t GetRowCount() const { return m_rows.size(); }

private:
    engine::Node* CreateRow(const BagCodeSnapshot& snapshot);
    void PlaceRows();

    // Newest first.
    std::vector<engine::Node*> m_rows;
};
