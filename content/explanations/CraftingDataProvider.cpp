/*
 * Builds a fixed table of crafting sheets once and hands out the list of a world by reference. The
 * first call to Instance runs the constructor, which copies the rows into records the map owns.
 * Nothing in the class changes the map after that, so the references stay valid while the instance
 * lives.
 */
#include "content/explanations/CraftingDataProvider.h"

CraftingDataProvider* CraftingDataProvider::Instance() {
    static CraftingDataProvider instance;
    return &instance;
}

CraftingDataProvider::CraftingDataProvider() {
    // Rows are filled by position, and the picture comes before the thumbnail here, the reverse of
    // CraftingData.
    struct Sheet {
        StoryPackage package;
        const char* nameKey;
        const char* picture;
        const char* thumbnail;
    };
    static const Sheet sheets[] = {
        {0, "ghost_train", "crafting_geisterbahn.png", "thumb_crafting_geisterbahn.png"},
        {0, "big_wheel", "crafting_riesenrad.png", "thumb_crafting_riesenrad.png"},
        {0, "memory_game_caption", "crafting_memory.png", "thumb_crafting_memory.png"},
        {0, "norma", "crafting_norma.png", "thumb_crafting_norma.png"},
        {0, "schnecki", "crafting_schnecki.png", "thumb_crafting_schnecki.png"},
        {0, "speedy", "crafting_speedy.png", "thumb_crafting_speedy.png"},
        {1, "bierzelt", "crafting_bierzelt.png", "thumb_crafting_bierzelt.png"},
        {1, "brandenburger_tor", "crafting_brandenburger_tor.png", "thumb_crafting_brandenburger_tor.png"},
        {1, "koelner_dom", "crafting_koelner_dom.png", "thumb_crafting_koelner_dom.png"},
        {1, "ic", "crafting_ic.png", "thumb_crafting_ic.png"},
        {1, "ice", "crafting_ice.png", "thumb_crafting_ice.png"},
        {1, "re", "crafting_re.png", "thumb_crafting_re.png"},
        {1, "package", "crafting_package.png", "thumb_crafting_package.png"},
    };
    for (const Sheet& sheet : sheets) {
        auto data = std::make_unique<CraftingData>();
        data->nameKey = sheet.nameKey;
        data->picture = sheet.picture;
        data->thumbnail = sheet.thumbnail;
        // The first row of a world creates its list, and later rows keep their table order: world
        // 0 ends with six sheets, world 1 with seven.
        m_sheets[sheet.package].push_back(std::move(data));
    }
}

const std::vector<std::unique_ptr<CraftingData>>&
CraftingDataProvider::GetCraftingData(StoryPackage package) const {
    // Static, because the method returns a reference that has to outlive the call.
    static const std::vector<std::unique_ptr<CraftingData>> none;
    auto found = m_sheets.find(package);
    return found != m_sheets.end() ? found->second : none;
}
