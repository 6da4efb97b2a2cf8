/*
 * Exercises the crafting screen: how its sheets are split into pages, how a sheet opens in the
 * popup, and what the download item requests. ShowPages brings the screen to its first page by
 * choosing a world and confirming the explanation, and the tests continue from there by tapping
 * items or calling the paging handlers. URL requests go to a shared record in UrlOpener, which is
 * cleared around each test so that one test's requests don't show up in the next.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "menus/frame/PopupController.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Label.h"
#include "menus/Menu_CraftSelectionScene.h"

namespace {

class CraftSheetsTest : public MainFlowMenuTest {
protected:
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        // With launching off, a tap on the download item can be checked through the recorded
        // requests.
        engine::UrlOpener::setLaunching(false);
        engine::UrlOpener::clearRequestedUrls();
    }

    void TearDown() override {
        engine::UrlOpener::clearRequestedUrls();
        MainFlowMenuTest::TearDown();
    }

    // The crafting screen of a world with its explanation confirmed.
    Menu_CraftSelectionScene* ShowPages(StoryPackage world) {
        ChooseWorld(AddLine(catalogue().storyLines, world, 0, 1));
        Run(Menu_CraftSelectionScene::createScene());
        auto* scene = Running<Menu_CraftSelectionScene>();
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetSheetMenu(), nullptr) << "no sheet before the explanation is confirmed";
        // The sheet menu exists only after this tap, so a test must not use GetSheetMenu before
        // ShowPages has returned.
        EXPECT_TRUE(tap("btn_ok_normal.png"));
        step(2);
        return scene;
    }

    // Items per row from the top, the download item counted in its own row.
    static std::vector<int> Rows(engine::Node* menu) {
        // Walks the children in menu order and starts a new row whenever the height differs from
        // the item before. Six sheets at two heights plus the download item give {3, 3, 1}. The
        // empty check is needed for a first item at height 0, which equals the initial y.
        std::vector<int> counts;
        float y = 0.0f;
        for (engine::Node* item : menu->getChildren()) {
            if (counts.empty() || item->getPositionY() != y) {
                counts.push_back(0);
                y = item->getPositionY();
            }
            ++counts.back();
        }
        return counts;
    }
};

// The right presses are made before the left ones. firstIndex is the zero-based index of the
// page's first sheet, so the second page starts at 6, and rows includes the download item's row.
struct PageCase {
    const char* name;
    StoryPackage world;
    int pagesRight;
    int pagesLeft;
    int firstIndex;
    std::vector<int> rows;
    bool left;
    bool right;
};

class CraftPages : public CraftSheetsTest, public testing::WithParamInterface<PageCase> {};

TEST_P(CraftPages, ShowSixSheetsAPageWithTheDownloadItemBelowAndTheMatchingPageButtons) {
    const PageCase& c = GetParam();
    Menu_CraftSelectionScene* scene = ShowPages(c.world);
    ASSERT_NE(scene->GetSheetMenu(), nullptr);
    // The handlers are called directly because a tap needs a visible button, while some cases page
    // beyond the first or last page, where that button is hidden.
    for (int i = 0; i < c.pagesRight; ++i) {
        scene->PageRightButtonPressed(nullptr);
    }
    for (int i = 0; i < c.pagesLeft; ++i) {
        scene->PageLeftButtonPressed(nullptr);
    }
    step();
    EXPECT_EQ(scene->GetFirstIndex(), c.firstIndex);
    EXPECT_EQ(Rows(scene->GetSheetMenu()), c.rows);
    EXPECT_EQ(scene->GetSheetMenu()->getChildren().back()->getTag(), Menu_CraftSelectionScene::kDownloadTag);
    EXPECT_EQ(scene->GetPageLeftMenu()->isVisible(), c.left);
    EXPECT_EQ(scene->GetPageRightMenu()->isVisible(), c.right);
}

// Park has six sheets and so a single page. Detective has seven: one press right moves the index
// from 0 to 6 and leaves one sheet above the download item, a second press stays at 6, and a press
// left at the start stays at 0.
INSTANTIATE_TEST_SUITE_P(Worlds, CraftPages,
                         testing::Values(PageCase{"park", 0, 0, 0, 0, {3, 3, 1}, false, false},
                                         PageCase{"parkPagedRight", 0, 1, 0, 0, {3, 3, 1}, false, false},
                                         PageCase{"detective", 1, 0, 0, 0, {3, 3, 1}, false, true},
                                         PageCase{"detectiveSecondPage", 1, 1, 0, 6, {1, 1}, true, false},
                                         PageCase{"detectivePastTheEnd", 1, 2, 0, 6, {1, 1}, true, false},
                                         PageCase{"detectiveBackLeft", 1, 1, 1, 0, {3, 3, 1}, false, true},
                                         PageCase{
                                             "detectiveLeftAtStart", 1, 0, 1, 0, {3, 3, 1}, false, true}),
                         [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST_F(CraftSheetsTest, PagingRightOnTheLastPageRebuildsThePage) {
    Menu_CraftSelectionScene* scene = ShowPages(1);
    scene->PageRightButtonPressed(nullptr);
    engine::Menu* before = scene->GetSheetMenu();
    // Holding the old menu keeps its pointer valid for the parent check and stops the new menu
    // from being allocated at the same address, which would make the comparison below meaningless.
    before->retain();
    scene->PageRightButtonPressed(nullptr);
    EXPECT_NE(scene->GetSheetMenu(), before);
    EXPECT_EQ(before->getParent(), nullptr);
    before->release();
}

TEST_F(CraftSheetsTest, ASheetShowsLargeWithTheMenusDisabledUntilOK) {
    // The large picture has to exist before the sheet is opened, as the popup is expected to hold
    // a full-frame image.
    writeImage("crafting_riesenrad.png", 300, 200);
    Menu_CraftSelectionScene* scene = ShowPages(0);
    ASSERT_TRUE(tap("big_wheel"));
    step(2);
    PopupController* popup = scene->GetPopupController();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), Localization::Instance()->Localize("big_wheel"));
    EXPECT_NE(popup->GetFullFrameImage(), nullptr);
    // World 0 has one page, so both paging menus are hidden here; their enabled state is still
    // expected to follow the popup.
    for (engine::Menu* menu : {scene->GetSheetMenu(), scene->GetPageLeftMenu(), scene->GetPageRightMenu()}) {
        EXPECT_FALSE(menu->isEnabled());
    }
    // Taken while the popup is open. The same pointer after OK shows that closing doesn't rebuild
    // the page, unlike a press on the paging handler.
    engine::Menu* page = scene->GetSheetMenu();
    ASSERT_TRUE(tap("btn_ok_normal.png"));
    step(2);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(scene->GetSheetMenu(), page) << "OK returns to the page shown before";
    for (engine::Menu* menu : {scene->GetSheetMenu(), scene->GetPageLeftMenu(), scene->GetPageRightMenu()}) {
        EXPECT_TRUE(menu->isEnabled());
    }
}

struct DownloadCase {
    const char* name;
    bool messe;
};

class DownloadItem : public CraftSheetsTest, public testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadItem, OpensTheSheetsPageUnlessInTradeFairMode) {
    const bool messe = GetParam().messe;
    // Both settings are stored before the screen is created, so they apply whether it reads them
    // while building or at the tap.
    engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_IS_MESSE_VERSION", messe);
    engine::UserDefault::getInstance().setStringForKey(Menu_CraftSelectionScene::kCraftSheetsUrlSetting,
                                                       "https://sheets.example/Downloads/Bastelboegen");
    Menu_CraftSelectionScene* scene = ShowPages(0);
    auto* download = dynamic_cast<engine::MenuItem*>(find("download_bastelboegen"));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->isEnabled(), !messe);
    EXPECT_EQ(download->getOpacity(), messe ? 128 : 255);
    // The tap must find the item in both modes; success here doesn't mean that the item reacted.
    // The requested URLs below tell that.
    ASSERT_TRUE(tap("download_bastelboegen"));
    step(2);
    const std::vector<std::string> expected =
        messe ? std::vector<std::string>{}
              : std::vector<std::string>{"https://sheets.example/Downloads/Bastelboegen"};
    EXPECT_EQ(engine::UrlOpener::getRequestedUrls(), expected);
    // The download item shares the menu with the sheets but must not open their popup.
    EXPECT_FALSE(scene->GetPopupController()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, DownloadItem,
                         testing::Values(DownloadCase{"normal", false}, DownloadCase{"messe", true}),
                         [](const testing::TestParamInfo<DownloadCase>& info) { return info.param.name; });

} // namespace
