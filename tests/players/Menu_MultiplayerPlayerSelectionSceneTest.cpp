/*
 * Plays the choice of player count and colours by tapping named buttons, then checks the screen
 * against the shared game setup. A count tap swaps the count buttons for four colour buttons, and
 * each colour tap adds one guest to the setup's player list until the chosen count is reached and
 * the loco choice opens. The tests let one frame pass after a tap before they look at the screen,
 * and sixty for a change of scene. The setup lives in the GOD singleton, so SetUp fills it before
 * a scene is opened.
 */
#include "players/Menu_MultiplayerPlayerSelectionScene.h"

#include "PlayerSceneTest.h"

#include "engine/render/Label.h"
#include "engine/ui/MenuItem.h"

namespace {

class Menu_MultiplayerPlayerSelectionSceneTest : public PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        GOD::Instance()->InitStoryData(nullptr);
        GOD::Instance()->GetGameSetup()->mode = 2;
        signedIn = SignInNewPlayer("Ada");
        // The list starts with one player in it, so that a test can tell the scene emptied it on
        // entry.
        GOD::Instance()->GetGameSetup()->players.push_back(signedIn);
    }

    Menu_MultiplayerPlayerSelectionScene* open() {
        return run<Menu_MultiplayerPlayerSelectionScene>(Menu_MultiplayerPlayerSelectionScene::createScene());
    }

    static std::vector<bool> enabledColors(const Menu_MultiplayerPlayerSelectionScene& scene) {
        std::vector<bool> enabled;
        // GetColorButton gives null until a count has been tapped, so this helper may be used only
        // after that.
        for (std::size_t i = 0; i < 4; ++i) {
            enabled.push_back(scene.GetColorButton(i)->isEnabled());
        }
        return enabled;
    }

    PlayerProfileData* signedIn = nullptr;
};

TEST_F(Menu_MultiplayerPlayerSelectionSceneTest, TakenColoursAreGreyAndDisabled) {
    Menu_MultiplayerPlayerSelectionScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(GOD::Instance()->GetGameSetup()->players.empty()) << "emptied on entry";
    EXPECT_EQ(scene->GetCaption()->getString(), "HOW_MUCH_PLAYER_PLAY");
    EXPECT_EQ(scene->GetColorButton(0), nullptr);

    ASSERT_TRUE(tap("players:3"));
    frames(1);
    EXPECT_EQ(scene->GetChosenCount(), 3);
    EXPECT_EQ(find("players:3"), nullptr);
    EXPECT_EQ(scene->GetCaption()->getString(), "PLAYER 1\nWHICH_COLOR_DO_YOU_WANT_TO_PLAY");
    EXPECT_EQ(enabledColors(*scene), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(scene->GetColorButton(1)->getColor(), engine::Color3B(255, 255, 0));

    ASSERT_TRUE(tap("color:0"));
    frames(1);
    ASSERT_TRUE(tap("color:2"));
    frames(1);
    // With two of three players chosen the screen is still open: colours 0 and 2 are taken, 1 and
    // 3 are free.
    EXPECT_EQ(enabledColors(*scene), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(scene->GetColorButton(0)->getColor(), Menu_MultiplayerPlayerSelectionScene::kTakenColor);
    EXPECT_EQ(scene->GetColorButton(2)->getColor(), Menu_MultiplayerPlayerSelectionScene::kTakenColor);
    EXPECT_EQ(scene->GetColorButton(3)->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(scene->GetCaption()->getString(), "PLAYER 3\nWHICH_COLOR_DO_YOU_WANT_TO_PLAY");

    // A taken colour pressed anyway adds nobody.
    scene->ColorPressed(0);
    // The direct call gets past the disabled button, so it is the scene itself that has to refuse
    // the colour; the count stays at 2.
    EXPECT_EQ(scene->GetPlayersSoFar(), 2);
    const auto& players = GOD::Instance()->GetGameSetup()->players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->name, "PLAYER 1");
    EXPECT_EQ(players[0]->color, engine::Color3B(255, 0, 0));
    EXPECT_EQ(players[1]->name, "PLAYER 2");
    EXPECT_EQ(players[1]->color, engine::Color3B(0, 255, 0));
    EXPECT_TRUE(players[0]->playerId.empty()) << "guests are not saved";
    // Only the profile signed in by SetUp is in the provider's list; the two guests exist in the
    // game setup alone.
    EXPECT_EQ(profileIds(), std::vector<std::string>{"player0"});
}

TEST_F(Menu_MultiplayerPlayerSelectionSceneTest, LastColourStartsTheGameAndOpensTheLocoChoice) {
    Menu_MultiplayerPlayerSelectionScene* scene = open();
    ASSERT_TRUE(tap("players:2"));
    frames(1);
    ASSERT_TRUE(tap("color:3"));
    frames(1);
    ASSERT_TRUE(tap("color:1"));
    frames(1);
    EXPECT_EQ(enabledColors(*scene), (std::vector<bool>{true, false, true, false}));
    frames(60);
    EXPECT_EQ(GOD::Instance()->PlayerCount(), 2);
    // Position follows the order of choosing, not the colour index: colour 3 was tapped first, so
    // blue is at position 0.
    EXPECT_EQ(GOD::Instance()->GetPlayerAtPosition(0)->color, engine::Color3B(0, 0, 255));
    EXPECT_NE(find("loco_selection"), nullptr);

    // Another game: the guests go, the signed-in player stays.
    GOD::Instance()->ResetPlayer();
    EXPECT_EQ(GOD::Instance()->PlayerCount(), 0);
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer(), signedIn);
}

TEST_F(Menu_MultiplayerPlayerSelectionSceneTest, ComingBackFromTheLocoChoiceStartsTheChoiceAfresh) {
    Menu_MultiplayerPlayerSelectionScene* scene = open();
    // The second round plays the same taps on the same scene object, so anything left over from
    // the first, such as a colour still taken, would make a tap or a check fail.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(tap("players:3"));
        frames(1);
        for (const char* color : {"color:0", "color:1", "color:2"}) {
            ASSERT_TRUE(tap(color));
            frames(1);
        }
        frames(60);
        ASSERT_NE(find("loco_selection"), nullptr);
        // Popping returns to the scene that was opened before the loop, which is why the pointer
        // can still be used below.
        engine::Director::getInstance()->popScene();
        frames(60);
        EXPECT_EQ(scene->GetChosenCount(), 0);
        EXPECT_EQ(scene->GetPlayersSoFar(), 0);
        EXPECT_TRUE(GOD::Instance()->GetGameSetup()->players.empty());
        EXPECT_EQ(scene->GetCaption()->getString(), "HOW_MUCH_PLAYER_PLAY");
        EXPECT_EQ(scene->GetColorButton(0), nullptr);
        EXPECT_NE(find("players:3"), nullptr) << "the count buttons are back";
    }
}

} // namespace
