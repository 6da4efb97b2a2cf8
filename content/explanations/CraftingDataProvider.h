#pragma once

#include "content/records/ContentTypes.h"
#include "content/explanations/CraftingData.h"

#include <map>
#include <memory>
#include <vector>

// The crafting sheets of each world, in list order.
class CraftingDataProvider {
public:
    static CraftingDataProvider* Instance();

    // The sheets of a world; an empty list for a world without sheets.
    const std::vector<std::unique_ptr<CraftingData>>& GetCraftingData(StoryPackage package) const;

private:
    CraftingDataProvider();

    std::map<StoryPackage, std::vector<std::unique_ptr<CraftingData>>> m_sheets;
};
