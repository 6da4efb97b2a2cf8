/*
 * Checks the profile choice: how profiles spread over rows and pages, whether tiles and names fit,
 * and where the buttons lead. Profiles are created first and the scene is built from them
 * afterwards, with ids counting up from "player0". The helpers read the result back from the
 * running scene by node name ("profile:<id>", "edit:<id>", "new_profile"), so the tests depend on
 * those names and on the nesting of layer, menu and button. Tests that leave the screen wait sixty
 * frames and then look for a node of the next one.
 */
#include "players/Menu_SelectProfile.h"

#include "PlayerSceneTest.h"

#include "engine/render/Label.h"
#include "engine/ui/TextFieldTTF.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "players/Menu_CreateNewProfile.h"

#include <map>
#include <set>

namespace {

class Menu_SelectProfileTest : public PlayerSceneTest {
protected:
    // The profiles must exist before createScene, since the tests expect the first page right
    // after opening. Calling it with 0 adds none and keeps those a test has signed in itself.
    Menu_SelectProfile* open(int profiles) {
        for (int i = 0; i < profiles; ++i) {
            SignInNewPlayer("Kid " + std::to_string(i));
        }
        return run<Menu_SelectProfile>(Menu_SelectProfile::createScene());
    }

    static std::vector<std::string> shownProfiles() {
        std::vector<std::string> shown;
        // Looks for ids 0 to 19 by name, so the result is in id order whatever the order on
        // screen, and a test with more than twenty profiles would need a higher limit.
        for (int i = 0; i < 20; ++i) {
            if (find("profile:player" + std::to_string(i)) != nullptr) {
                shown.push_back("player" + std::to_string(i));
            }
        }
        return shown;
    }

    // How many buttons (profiles and new profile) stand in each row, top row first.
    static std::vector<int> rows() {
        std::vector<float> heights;
        // The first child of the scene is the profile layer; its children are searched one level
        // down, where the buttons are.
        for (engine::Node* item : director()->getRunningScene()->getChildren().front()->getChildren()) {
            for (engine::Node* button : item->getChildren()) {
                const std::string name = button->getName();
                if (name.rfind("profile:", 0) == 0 || name == "new_profile") {
                    heights.push_back(button->getPositionY());
                }
            }
        }
        std::vector<int> counts;
        std::vector<float> seen;
        for (float y : heights) {
            // Heights are compared exactly, so buttons count as one row only if they were given
            // the very same y. A new height opens a new row, and rows keep the order in which
            // their first button was met.
            auto known = std::find(seen.begin(), seen.end(), y);
            if (known == seen.end()) {
                seen.push_back(y);
                counts.push_back(1);
            } else {
                // The position of the height in seen is also the index of its counter, as both
                // vectors grow together.
                ++counts[static_cast<std::size_t>(known - seen.begin())];
            }
        }
        return counts;
    }
};

TEST_F(Menu_SelectProfileTest, EightProfilesMakeTwoPages) {
    Menu_SelectProfile* menu = open(8);
    ASSERT_NE(menu, nullptr);
    // A page has eight places and the new-profile button takes one of them, so seven profiles fit.
    // The eighth moves to page two, where it stands with another new-profile button, giving a
    // single row of 2.
    EXPECT_EQ(shownProfiles(), (std::vector<std::string>{"player0", "player1", "player2", "player3",
                                                         "player4", "player5", "player6"}));
    EXPECT_NE(find("new_profile"), nullptr);
    EXPECT_EQ(rows(), (std::vector<int>{4, 4}));
    EXPECT_EQ(find("btn_page_left_normal.png"), nullptr);
    ASSERT_TRUE(tap("btn_page_right_normal.png"));
    frames(2);

    EXPECT_EQ(menu->GetFirstShown(), 7);
    EXPECT_EQ(shownProfiles(), std::vector<std::string>{"player7"});
    EXPECT_NE(find("new_profile"), nullptr);
    EXPECT_EQ(rows(), std::vector<int>{2});
    EXPECT_EQ(find("btn_page_right_normal.png"), nullptr);
    ASSERT_TRUE(tap("btn_page_left_normal.png"));
    frames(2);
    EXPECT_EQ(menu->GetFirstShown(), 0);
}

// One number of profiles with what the first page should show: the buttons in each row, and
// whether there is a button to the next page.
struct PageCase {
    int profiles;
    std::vector<int> rows;
    bool right;
};

class Menu_SelectProfilePageTest : public Menu_SelectProfileTest,
                                   public testing::WithParamInterface<PageCase> {};

TEST_P(Menu_SelectProfilePageTest, FirstPageRows) {
    open(GetParam().profiles);
    EXPECT_EQ(rows(), GetParam().rows);
    EXPECT_EQ(find("btn_page_right_normal.png") != nullptr, GetParam().right);
}

// The new-profile button counts as a place: 3 profiles make one full row of 4, 4 profiles start a
// second row with 1, and 7 fill the page without a page button. With 15 the first page looks the
// same but the right button appears.
INSTANTIATE_TEST_SUITE_P(Counts, Menu_SelectProfilePageTest,
                         testing::Values(PageCase{0, {1}, false}, PageCase{3, {4}, false},
                                         PageCase{4, {4, 1}, false}, PageCase{7, {4, 4}, false},
                                         PageCase{15, {4, 4}, true}));

class Menu_SelectProfileLayoutTest : public Menu_SelectProfileTest,
                                     public testing::WithParamInterface<int> {};

// At the pictures' real sizes: no edit button reaches another tile or edit button, no tiles overlap,
// none covers the world's name sign, and every name fits its tile at 14 points or more, a name too long for
// that ending in "…".
TEST_P(Menu_SelectProfileLayoutTest, EditButtonsAndNamesStayOnTheirOwnTile) {
    // These sizes have to be on disk before the scene opens; they replace smaller pictures from
    // the fixture, with which tiles would hardly come near each other.
    for (const char* picture : {"btn_empty_normal.png", "btn_empty_selected.png", "btn_Profilneu_normal.png",
                                "btn_Profilneu_selected.png"})
        writeImage(picture, 300, 300);
    writeImage("edit_button_orange.png", 80, 80);
    writeImage("btn_page_right_normal.png", 100, 120);
    const std::string longName = "Alexander-Maximilian von Hohenberg";
    SignInNewPlayer(longName);
    // The long-named profile is already there as player0, so one fewer is added and the total
    // equals the parameter.
    open(GetParam() - 1);

    std::map<std::string, engine::Node*> items;
    for (engine::Node* layer : director()->getRunningScene()->getChildren()) {
        for (engine::Node* child : layer->getChildren()) {
            for (engine::Node* item : child->getChildren()) {
                const std::string& name = item->getName();
                if (name.rfind("profile:", 0) == 0 || name.rfind("edit:", 0) == 0 || name == "new_profile" ||
                    name == "btn_page_right_normal.png") {
                    items[name] = item;
                }
            }
        }
    }
    ASSERT_EQ(items.count("edit:player0"), 1u);
    // The board of the world's name sign over the middle of the home picture.
    const engine::Rect sign(372.0f, 768.0f - 232.0f, 280.0f, 72.0f);
    for (const auto& [name, item] : items) {
        EXPECT_FALSE(item->getBoundingBox().intersectsRect(sign)) << name << " covers the world's name sign";
        for (const auto& [other, otherItem] : items) {
            // Each pair once ("edit:..." sorts before "profile:..."); an edit button sits on its own tile.
            const bool ownTile = name.rfind("edit:", 0) == 0 && other == "profile:" + name.substr(5);
            if (name >= other || ownTile) {
                continue;
            }
            EXPECT_FALSE(item->getBoundingBox().intersectsRect(otherItem->getBoundingBox()))
                << name << " overlaps " << other << " with " << GetParam() << " profiles";
        }
        auto* tile = dynamic_cast<MenuItemImageFontSound*>(item);
        if (name.rfind("profile:", 0) != 0 || tile == nullptr) {
            continue;
        }
        const engine::Label* label = tile->GetLabel();
        // The tile's scale shrinks its text too, so the size that counts on screen is font size
        // times scale.
        EXPECT_GE(label->getFontSize() * tile->getScale(), 14.0f) << name;
        EXPECT_LT(label->getContentSize().width, tile->getContentSize().width) << name;
    }
    const std::string shown =
        dynamic_cast<MenuItemImageFontSound*>(items["profile:player0"])->GetLabel()->getString();
    EXPECT_EQ(shown.find("Alexander-Maximilian"), 0u) << shown;
    EXPECT_NE(shown, longName) << "too long for the tile at 14 points";
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the string.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
}

// The totals sit around the changes in layout: 4 profiles plus the new-profile button start a
// second row, 7 fill the page, and 8 bring in the page button.
INSTANTIATE_TEST_SUITE_P(Counts, Menu_SelectProfileLayoutTest, testing::Values(1, 2, 4, 5, 7, 8));

TEST_F(Menu_SelectProfileTest, ChoosingAProfileSignsItInForGood) {
    open(3);
    ASSERT_TRUE(tap("profile:player1"));
    frames(60);
    ASSERT_NE(GOD::Instance()->GetSignedInPlayer(), nullptr);
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer()->playerId, "player1");
    // The stored setting is checked as well as the player in memory, because the setting is what
    // can outlast this run.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("LastSignedInPlayer"), "player1");
    EXPECT_NE(find("story_home"), nullptr);
}

TEST_F(Menu_SelectProfileTest, EditOpensTheEditorForThatProfileAndNewForNone) {
    open(2);
    // open signed in "Kid 1" last. Making "Kid 0" the signed-in player ensures that the editor
    // shows "Kid 1" because of the tapped button and not because that player is signed in.
    PlayerProfileDataProvider::GetInstance()->profiles[0]->SetAsLastSignedInPlayer();
    ASSERT_TRUE(tap("edit:player1"));
    frames(60);
    auto* field = dynamic_cast<engine::TextFieldTTF*>(find("name"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), "Kid 1");
    ASSERT_TRUE(tap("back"));
    frames(60);
    // This comes after an edit on purpose: the profile edited before must not carry over into the
    // empty form.
    ASSERT_TRUE(tap("new_profile"));
    frames(60);
    field = dynamic_cast<engine::TextFieldTTF*>(find("name"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), "");
}

TEST_F(Menu_SelectProfileTest, BackLeadsToTheStoryHome) {
    open(1);
    ASSERT_TRUE(tap("back"));
    frames(60);
    EXPECT_NE(find("story_home"), nullptr);
}

} // namespace
