/*
 * Lets the player page through the craft sheets of the current story's package, view one enlarged
 * or open the download page. init shows only an explanation in the pop-up; the sheets and page
 * buttons are built when CustomCallbackCall first runs. The same pop-up later shows a sheet's
 * picture, with the menus disabled until that callback enables them again. m_firstIndex marks the
 * first sheet on the page, and UpdateMenu rebuilds the sheet menu from it after each page change.
 */
#include "menus/Menu_CraftSelectionScene.h"

#include "content/Localization.h"
#include "content/StoryData.h"
#include "content/explanations/CraftingDataProvider.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/PopupController.h"

#include <algorithm>

namespace {

// Without a story the sheets of package 0 are used. The list is handed on by reference, so its
// sheets stay owned by the provider.
const std::vector<std::unique_ptr<CraftingData>>& SheetsOf(const StoryData* story) {
    return CraftingDataProvider::Instance()->GetCraftingData(story != nullptr ? story->package : 0);
}

} // namespace

Menu_CraftSelectionScene* Menu_CraftSelectionScene::create() {
    return engine::createAutoreleased<Menu_CraftSelectionScene>();
}

engine::Scene* Menu_CraftSelectionScene::createScene() {
    return createSceneWithLayer(create());
}

std::string Menu_CraftSelectionScene::GetCraftSheetsUrl() {
    // An address in the settings store takes precedence over the built-in default.
    return engine::UserDefault::getInstance().getStringForKey(kCraftSheetsUrlSetting, kDefaultCraftSheetsUrl);
}

bool Menu_CraftSelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    CreateNavigationButtons(true, false, true, true, false, true);
    if (GetPopupController() != nullptr) {
        // Passing this scene as the callback is what lets CustomCallbackCall build the menus once
        // the explanation is dismissed.
        GetPopupController()->SetExplanationData(
            ExplanationDataProvider::Instance()->GetDataForExplanationType(kExplanation), -1,
            AsCustomCallback());
    }
    return true;
}

int Menu_CraftSelectionScene::SheetCount() const {
    return static_cast<int>(SheetsOf(GetStoryData()).size());
}

void Menu_CraftSelectionScene::SetMenusEnabled(bool enabled) {
    // The menus do not exist while the opening explanation shows, hence the test for null.
    for (engine::Menu* menu : {m_sheetMenu, m_pageLeftMenu, m_pageRightMenu}) {
        if (menu != nullptr) {
            menu->setEnabled(enabled);
        }
    }
}

void Menu_CraftSelectionScene::CustomCallbackCall() {
    if (GetPopupController() != nullptr) {
        GetPopupController()->setVisible(false);
    }
    SetMenusEnabled(true);
    // A missing sheet menu marks the first dismissal, that of the explanation. After a sheet's
    // picture the menu is already there, so the player returns to the same page.
    if (m_sheetMenu == nullptr) {
        CreatePagingMenu();
        UpdateMenu();
    }
}

void Menu_CraftSelectionScene::CreatePagingMenu() {
    const engine::Vec2 origin = MenuFlowSupport::VisibleOrigin();
    const engine::Size visible = MenuFlowSupport::VisibleSize();
    // Both page buttons share one look and differ only in image and in the member function passed
    // as action.
    const auto pageButton = [this](const std::string& image,
                                   void (Menu_CraftSelectionScene::*action)(engine::Ref*)) {
        MenuFlowSupport::ButtonLook look;
        look.fontSize = 25.0f;
        look.normalImage = image + "_normal.png";
        look.selectedImage = image + "_selected.png";
        look.textY = -80.0f;
        look.whiteCaption = false;
        return MenuFlowSupport::CreateButton(
            look, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    };
    // Menus from an earlier call leave the scene before their pointers are overwritten below;
    // otherwise they would stay on screen with nothing referring to them.
    for (engine::Menu** menu : {&m_pageLeftMenu, &m_pageRightMenu}) {
        if (*menu != nullptr) {
            (*menu)->removeFromParent();
        }
    }
    MenuItemImageFontSound* left =
        pageButton("btn_page_left", &Menu_CraftSelectionScene::PageLeftButtonPressed);
    MenuItemImageFontSound* right =
        pageButton("btn_page_right", &Menu_CraftSelectionScene::PageRightButtonPressed);
    m_pageLeftMenu = engine::Menu::create(left);
    // Half the button's width in from the edge: with the origin at 0 and a width of 100, x is 50.
    // The right button mirrors this, at 974 on a visible width of 1024.
    m_pageLeftMenu->setPosition(origin.x + left->getContentSize().width / 2.0f,
                                origin.y + visible.height / 2.0f);
    addChild(m_pageLeftMenu, 0);
    m_pageRightMenu = engine::Menu::create(right);
    m_pageRightMenu->setPosition(origin.x + visible.width - right->getContentSize().width / 2.0f,
                                 origin.y + visible.height / 2.0f);
    addChild(m_pageRightMenu, 0);
}

void Menu_CraftSelectionScene::UpdateMenu() {
    if (m_sheetMenu != nullptr) {
        m_sheetMenu->removeFromParent();
        // Cleared at once, since the pointer must not refer to the removed menu while the new one
        // is being built.
        m_sheetMenu = nullptr;
    }
    const std::vector<std::unique_ptr<CraftingData>>& sheets = SheetsOf(GetStoryData());
    const int count = static_cast<int>(sheets.size());
    if (m_pageLeftMenu != nullptr) {
        // An arrow shows only if there is a page on its side. With 8 sheets and a page size of 6,
        // index 0 shows just the right arrow and index 6 just the left one.
        m_pageLeftMenu->setVisible(m_firstIndex != 0);
    }
    if (m_pageRightMenu != nullptr) {
        m_pageRightMenu->setVisible(m_firstIndex + m_pageSize < count);
    }
    Localization* texts = Localization::Instance();
    std::vector<engine::MenuItem*> items;
    // The last page may be short: with 8 sheets, a first index of 6 and a page size of 6, the end
    // is 8 and two sheets appear.
    const int end = std::min(count, m_firstIndex + m_pageSize);
    for (int index = m_firstIndex; index < end; ++index) {
        const CraftingData& sheet = *sheets[static_cast<std::size_t>(index)];
        MenuItemImageInImageFontSound* item = MenuItemImageInImageFontSound::create(
            texts->Localize(sheet.nameKey), 20.0f, "btn_empty_normal.png", "btn_empty_selected.png",
            sheet.thumbnail, [this](engine::Ref* sender) { MenuItemSelectImagePressed(sender); }, 30.0f);
        item->setName(sheet.nameKey);
        // The tag is the position in the whole list, not on the page, so the press handler can
        // look the sheet up without knowing the page.
        item->setTag(index);
        item->setScale(0.9f);
        item->SetNormalColor(engine::Color4B::WHITE);
        item->setUserData(sheets[static_cast<std::size_t>(index)].get());
        items.push_back(item);
    }
    // Counted before the download button joins the items, because the rows below treat that button
    // separately.
    const int onPage = static_cast<int>(items.size());

    MenuFlowSupport::ButtonLook look;
    look.caption = "download_bastelboegen";
    look.normalImage = "btn_empty_rectangle_normal.png";
    look.selectedImage = "btn_empty_rectangle_selected.png";
    look.scale = 0.9f;
    // The longer languages' caption shrinks into the button rather than running over its edges.
    look.fitText = true;
    look.padding = engine::Size(40.0f, 30.0f);
    MenuItemImageFontSound* download = MenuFlowSupport::CreateButton(
        look, [this](engine::Ref* sender) { MenuItemSelectImagePressed(sender); });
    download->setTag(kDownloadTag);
    // The trade-fair build keeps the button visible but dimmed to about half opacity, and it takes
    // no presses.
    if (IsMesseVersion()) {
        download->setEnabled(false);
        download->setOpacity(128);
    }
    items.push_back(download);

    // The row counts must add up to the number of items. Five sheets give rows of 3, 2 and 1, the
    // last for the download button; three sheets give 3 and 1; an empty page gives just 1.
    std::vector<int> rows;
    if (onPage > 0) {
        rows.push_back(std::min(3, onPage));
    }
    if (onPage > 3) {
        rows.push_back(onPage - 3);
    }
    rows.push_back(1);
    m_sheetMenu = engine::Menu::createWithArray(items);
    m_sheetMenu->alignItemsInColumns(rows);
    const float headerHeight = GetHeader() != nullptr ? GetHeader()->getContentSize().height : 0.0f;
    const engine::Vec2 centre = MenuFlowSupport::VisibleCentre();
    // Moving down by half the header's height centres the menu in the space below it: a header of
    // 100 lowers it by 50.
    m_sheetMenu->setPosition(centre.x, centre.y - headerHeight / 2.0f);
    addChild(m_sheetMenu, 1);
}

void Menu_CraftSelectionScene::MenuItemSelectImagePressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    // Sheet tags start at 0, so a negative tag means the download button. This test also has to
    // come before the cast below, which would turn a negative tag into a huge index.
    if (item->getTag() < 0) {
        // Handed to the desktop's browser; the game does not wait for it.
        engine::UrlOpener::openUrl(GetCraftSheetsUrl());
        return;
    }
    const std::vector<std::unique_ptr<CraftingData>>& sheets = SheetsOf(GetStoryData());
    const auto index = static_cast<std::size_t>(item->getTag());
    if (index >= sheets.size() || GetPopupController() == nullptr) {
        return;
    }
    GetPopupController()->SetTitleAndImage(Localization::Instance()->Localize(sheets[index]->nameKey),
                                           sheets[index]->picture, AsCustomCallback());
    // Keeps presses from reaching the sheets and arrows behind the picture; CustomCallbackCall
    // enables them again.
    SetMenusEnabled(false);
}

void Menu_CraftSelectionScene::PageLeftButtonPressed(engine::Ref* sender) {
    // Stops at 0, so a press on the first page just rebuilds it.
    m_firstIndex = std::max(0, m_firstIndex - m_pageSize);
    UpdateMenu();
}

void Menu_CraftSelectionScene::PageRightButtonPressed(engine::Ref* sender) {
    // Advances only if a sheet lies beyond this page: with 8 sheets and a page size of 6, index 0
    // moves to 6 and then stays, as 12 is past the end.
    if (m_firstIndex + m_pageSize < SheetCount()) {
        m_firstIndex += m_pageSize;
    }
    UpdateMenu();
}
