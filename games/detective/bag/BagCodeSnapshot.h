#pragma once

#include "games/detective/bag/BagData.h"
#include "games/detective/bag/BagItem.h"

#include <vector>

// One entered attempt: the slots as they were checked (feedback and bag) and the code behind them.
struct BagCodeSnapshot {
    std::vector<BagItem> items;
    std::vector<BagData> code;
};
