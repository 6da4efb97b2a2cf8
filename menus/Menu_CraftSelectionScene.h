#pragma once

#include "content/records/ContentTypes.h"
#include "menus/frame/Menu_BaseScene.h"

#include <string>

struct CraftingData;

// The crafting sheets of a world, six to a page, each shown large on request, and a link to the
// sheets on the web. Nothing shows until the explanation is confirmed.
class Menu_CraftSelectionScene : public Menu_BaseScene {
public:
    static constexpr ExplanationType kExplanation = 27;
    static constexpr int kDownloadTag = -1;
    // The web page of the sheets; the setting holds its address.
    static constexpr const char* kCraftSheetsUrlSetting = "railplay.craftSheets.url";
    static constexpr const char* kDefaultCraftSheetsUrl =
        "https://www.halvor-orba.example/Downloads/Bastelboegen";

    static Menu_CraftSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // The OK of the explanation and of a shown sheet: back to the page, built on the first OK.
    void CustomCallbackCall() override;

    void CreatePagingMenu();
    void UpdateMenu();
    void MenuItemSelectImagePressed(engine::Ref* sender);
    void PageLeftButtonPressed(engine::Ref* sender);
    void PageRightButtonPressed(engine::Ref* sender);

    static std::string GetCraftSheetsUrl();

    int GetFirstIndex() const { return m_firstIndex; }
    engine::Menu* GetSheetMenu() const { return m_sheetMenu; }
    engine::Menu* GetPageLeftMenu() const { return m_pageLeftMenu; }
    engine::Menu* GetPageRightMenu() const { return m_pageRightMenu; }

private:
    int SheetCount() const;
    void SetMenusEnabled(bool enabled);

    int m_firstIndex = 0;
    int m_pageSize = 6;
    engine::Menu* m_sheetMenu = nullptr;
    engine::Menu* m_pageLeftMenu = nullptr;
    engine::Menu* m_pageRightMenu = nullptr;
};
