/*
 * Walks the menus between picking a game and starting a level by running the scenes, tapping their
 * buttons and stepping frames until the next screen is up. The choices travel in the GameSetup
 * reached through GOD, so tests fill it as the earlier screens would and check it after the tap.
 * SetUp chooses a world and registers scene factories: menus come back as scenes that can be found
 * by name, while requests for a level are recorded in m_started. Several cases share one test body
 * through small tables of values.
 */
#include "tests/support/RouterStubs.h"
#include "tests/menus/MainFlowMenuTest.h"

#include "app/state/RuntimeData.h"
#include "engine/render/Label.h"
#include "engine/services/NotificationCenter.h"
#include "menus/frame/MenuItemFontFontSound.h"
#include "menus/Menu_ChooseDifficultyScene.h"
#include "menus/Menu_ChooseLengthScene.h"
#include "menus/Menu_GameModeSelectionScene.h"
#include "menus/Menu_GameSelectionScene.h"
#include "menus/Menu_LocoSelectionScene.h"

namespace {


class GameMenusTest : public MainFlowMenuTest {
protected:
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        m_world = AddLine(catalogue().storyLines, 0, 0, 3);
        ChooseWorld(m_world);
        RegisterEach(kMenuKeys, [](SceneRouter::SceneKey scene, const SceneRequest&) {
            return MarkedScene(SceneRouter::SceneName(scene));
        });
        // Both ways into a level end here: the requested level is noted and no scene is built, so
        // a test can tell which level would have started.
        RegisterEach(std::initializer_list<SceneRouter::SceneKey>{SceneRouter::SceneKey::Task, SceneRouter::SceneKey::Explanation},
                     [this](SceneRouter::SceneKey, const SceneRequest& r) -> engine::Scene* {
                         m_started.push_back(r.level);
                         return nullptr;
                     });
    }

    // A game line of the world, unlocked for the player unless said otherwise.
    StoryData* AddGame(StoryPackage world, int storyId, bool unlocked = true, StateType stateType = StateType::Practice) {
        StoryData* game = AddLine(catalogue().gameLines, world, storyId, 1, stateType);
        // Links the level back to its game; AddLine has to have made at least one level for front
        // to be valid.
        game->levels.front()->story = game;
        if (unlocked) {
            game->UnlockStoryID(false);
        }
        return game;
    }

    // The game chosen and solo mode picked, as the game list and the mode screen leave it.
    void ChooseSoloGame(StoryData* game) {
        GameSetup* setup = GOD::Instance()->GetGameSetup();
        // Game and mode are filled before InitStartSPLevel, so that it finds the finished setup.
        setup->game = game;
        setup->mode = 1;
        GOD::Instance()->InitStartSPLevel();
    }

    StoryData* m_world = nullptr;
    std::vector<LevelData*> m_started;
};

TEST_F(GameMenusTest, EnteringTheGameListDropsTheModeAndTheGuestPlayers) {
    AddGame(0, 4);
    GOD* god = GOD::Instance();
    GameSetup* setup = god->GetGameSetup();
    setup->mode = 2;
    // The guest is handed over to GOD, and the setup keeps just the pointer it returns.
    setup->players.push_back(god->AdoptGuestPlayer(std::make_unique<PlayerProfileData>()));
    god->InitStartMPLevel();
    // Without a counted player here, the zero checked after opening the list would prove nothing.
    ASSERT_EQ(god->PlayerCount(), 1);
    director()->runWithScene(engine::Scene::create());
    step();
    director()->pushScene(Menu_GameSelectionScene::createScene());
    step(2);
    EXPECT_EQ(setup->mode, -1);
    EXPECT_TRUE(setup->players.empty());
    EXPECT_EQ(god->PlayerCount(), 0);

    // The list stays on the stack under an empty scene. Popping back enters the same instance
    // again, so a reset done just once at creation would leave mode 1 in place.
    setup->mode = 1;
    director()->pushScene(engine::Scene::create());
    step(2);
    director()->popScene();
    step(2);
    EXPECT_EQ(setup->mode, -1) << "every return to the list resets the mode";
}

TEST_F(GameMenusTest, TheGameListAddsNoDetectorObserversWhereTheFrameDoes) {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    Run(Menu_GameSelectionScene::createScene());
    auto* list = Running<Menu_GameSelectionScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(center.hasObserver(list, "NotificationGetLocoNetDetector"));
    director()->pushScene(Menu_GameModeSelectionScene::createScene());
    step(kFadeFrames);
    auto* modes = Running<Menu_GameModeSelectionScene>();
    ASSERT_NE(modes, nullptr);
    // The mode screen is checked as the counterpart: a wrong notification name would make the
    // check above pass for nothing.
    EXPECT_TRUE(center.hasObserver(modes, "NotificationGetLocoNetDetector"));
}

struct GamePressCase {
    const char* name;
    bool unlocked;
    bool reaction;
};

class GamePress : public GameMenusTest, public testing::WithParamInterface<GamePressCase> {};

TEST_P(GamePress, ChoosesTheGameAndOpensTheModesOrTheMessageBox) {
    const GamePressCase& c = GetParam();
    StoryData* game = AddGame(0, c.reaction ? 2 : 4, c.unlocked, c.reaction ? StateType::Reaction : StateType::Practice);
    Run(Menu_GameSelectionScene::createScene());
    // Counted after the scene exists and before the tap, so growth can be put down to the press
    // alone.
    const std::size_t levelsBefore = game->levels.size();
    // A locked game answers to the item name "locked" instead of its own button name.
    ASSERT_TRUE(tap(c.unlocked ? game->storyButtonNameLoca : "locked"));
    step(kFadeFrames);
    // The game is stored even when it is locked; what the lock changes is that the message box
    // appears and the list stays.
    EXPECT_EQ(GOD::Instance()->GetGameSetup()->game, game);
    EXPECT_EQ(game->levels.size() > levelsBefore, c.reaction) << "the reaction game draws new levels";
    if (c.unlocked) {
        EXPECT_NE(Running<Menu_GameModeSelectionScene>(), nullptr);
        EXPECT_EQ(ShownMessageBox(), nullptr);
    } else {
        EXPECT_NE(Running<Menu_GameSelectionScene>(), nullptr);
        engine::MessageBox* box = ShownMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTitle(), Localization::Instance()->Localize("message_game_not_unlocked"));
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GamePress,
                         testing::Values(GamePressCase{"open", true, false},
                                         GamePressCase{"locked", false, false},
                                         GamePressCase{"openReaction", true, true},
                                         GamePressCase{"lockedReaction", false, true}),
                         [](const testing::TestParamInfo<GamePressCase>& info) { return info.param.name; });

struct ModeCase {
    const char* name;
    const char* button;
    // Expected mode after the tap; -1 means none was set, as for ranking.
    GameMode mode;
    // Expected number of chosen players: solo enters the current player at once, multiplayer still
    // has 0 when the next screen opens.
    int players;
    const char* opened;
};

class ModePress : public GameMenusTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModePress, EmptiesThePlayersThenSetsTheModeAndOpensTheNextScreen) {
    const ModeCase& c = GetParam();
    GameSetup* setup = GOD::Instance()->GetGameSetup();
    setup->game = AddGame(0, 4);
    // The same player twice is enough to show that opening the screen empties the list.
    setup->players = {m_player, m_player};
    Run(Menu_GameModeSelectionScene::createScene());
    EXPECT_TRUE(setup->players.empty()) << "the screen starts with no players chosen";
    EXPECT_EQ(PlayerProfileDataProvider::GetInstance()->profiles.size(), 1u) << "profiles are kept";
    ASSERT_TRUE(tap(c.button));
    step(kFadeFrames);
    EXPECT_EQ(setup->mode, c.mode);
    EXPECT_EQ(static_cast<int>(setup->players.size()), c.players);
    if (std::string(c.opened) == "Menu_LocoSelectionScene") {
        EXPECT_NE(Running<Menu_LocoSelectionScene>(), nullptr);
        // Solo play goes straight to the loco choice, which needs runtime data for the player to
        // store the chosen loco in.
        EXPECT_NE(GOD::Instance()->GetRuntimeData(m_player), nullptr);
    } else {
        EXPECT_NE(find(c.opened), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModePress,
    testing::Values(ModeCase{"solo", "solo", 1, 1, "Menu_LocoSelectionScene"},
                    ModeCase{"multiplayer", "multiplayer", 2, 0, "Menu_MultiplayerPlayerSelectionScene"},
                    ModeCase{"ranking", "ranking", -1, 0, "Highscore_ChooseDifficultyScene"}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(GameMenusTest, EachPlayerChoosesALocoOnAScreenOfTheirOwnBeforeTheDifficulty) {
    // The locos are stored as Norma, Speedy, Schnecky, but the menu is expected to list Schnecky
    // first, so its order does not follow the storage.
    m_world->locos[0].name = "Norma";
    m_world->locos[1].name = "Speedy";
    m_world->locos[2].name = "Schnecky";
    for (auto& loco : m_world->locos) {
        loco.button = "loco_normal.png";
        loco.buttonInactive = "loco_selected.png";
    }
    GOD* god = GOD::Instance();
    GameSetup* setup = god->GetGameSetup();
    setup->game = AddGame(0, 4);
    setup->mode = 2;
    setup->players = {m_player, god->AdoptGuestPlayer(std::make_unique<PlayerProfileData>()),
                      god->AdoptGuestPlayer(std::make_unique<PlayerProfileData>())};
    god->InitStartMPLevel();
    Run(Menu_LocoSelectionScene::createScene());

    // Each turn picks another loco, so a choice saved for the wrong player would be noticed.
    const char* const choices[3] = {"Schnecky", "Norma", "Speedy"};
    const LocoType chosen[3] = {LocoTypeSchnecky, LocoTypeNorma, LocoTypeSpeedy};
    for (int turn = 0; turn < 3; ++turn) {
        // Fetched anew per turn, because a choice pushes a new screen on top of the old one.
        auto* scene = Running<Menu_LocoSelectionScene>();
        ASSERT_NE(scene, nullptr) << "turn " << turn;
        EXPECT_EQ(scene->GetPlayer(), god->GetPlayerAtPosition(turn));
        ASSERT_NE(scene->GetLocoMenu(), nullptr);
        std::vector<std::string> order;
        for (engine::Node* item : scene->GetLocoMenu()->getChildren()) {
            order.push_back(item->getName());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"Schnecky", "Norma", "Speedy"}));
        ASSERT_TRUE(tap(choices[turn]));
        step(kFadeFrames);
        EXPECT_EQ(god->GetRuntimeData(god->GetPlayerAtPosition(turn))->selectedLocoType, chosen[turn]);
    }
    EXPECT_NE(Running<Menu_ChooseDifficultyScene>(), nullptr);
    // Three loco screens and the difficulty screen remain stacked, which makes 4.
    EXPECT_EQ(director()->getSceneStack().size(), 4u) << "back returns to the previous player's choice";
}

struct DifficultyCase {
    const char* name;
    StoryPackage world;
    int storyId;
    const char* button;
    GameDifficulty difficulty;
    // Either "level" or "length", or the name of the scene that is expected to open.
    const char* next;
};

class DifficultyPress : public GameMenusTest, public testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyPress, InitialisesTheDifficultyAndOpensWhatTheGameNeeds) {
    const DifficultyCase& c = GetParam();
    StoryData* game = AddGame(c.world, c.storyId);
    ChooseSoloGame(game);
    Run(Menu_ChooseDifficultyScene::createScene());
    ASSERT_TRUE(tap(c.button));
    step(kFadeFrames);
    // The buttons count up from easy 0 over medium 1 to hard 2.
    EXPECT_EQ(GOD::Instance()->GetDifficulty(), c.difficulty);
    const std::string next = c.next;
    if (next == "level") {
        ASSERT_EQ(m_started.size(), 1u);
        // The game's own first level is requested, matched by pointer.
        EXPECT_EQ(m_started.front(), game->levels.front().get());
    } else if (next == "length") {
        // Memory asks for a length first, so no level may have started yet.
        EXPECT_TRUE(m_started.empty());
        EXPECT_NE(Running<Menu_ChooseLengthScene>(), nullptr);
    } else {
        EXPECT_TRUE(m_started.empty());
        EXPECT_NE(find(next), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, DifficultyPress,
                         testing::Values(DifficultyCase{"balancing", 0, 1, "easy", 0,
                                                        "Menu_BalancingTaskSelection"},
                                         DifficultyCase{"memory", 0, 3, "hard", 2, "length"},
                                         DifficultyCase{"passengers", 0, 4, "medium", 1, "level"},
                                         DifficultyCase{"detectiveGame1", 1, 1, "hard", 2, "level"},
                                         DifficultyCase{"detectiveGame3", 1, 3, "easy", 0, "level"}),
                         [](const testing::TestParamInfo<DifficultyCase>& info) { return info.param.name; });

TEST_F(GameMenusTest, TheLengthButtonsShowThePairsAndStartTheGame) {
    StoryData* game = AddGame(0, 3);
    ChooseSoloGame(game);
    // The pair counts below belong to difficulty 1, so it is set before the screen is created.
    GOD::Instance()->InitDifficulty(1);
    Run(Menu_ChooseLengthScene::createScene());
    const std::pair<const char*, const char*> buttons[] = {{"short", "7"}, {"medium", "10"}, {"long", "13"}};
    for (const auto& button : buttons) {
        // The cast gives null both for an item that was not found and for one of another type, so
        // one assertion covers both.
        auto* item = dynamic_cast<MenuItemFontFontSound*>(find(button.first));
        ASSERT_NE(item, nullptr) << button.first;
        EXPECT_EQ(item->GetLabel2()->getString(), button.second);
    }
    ASSERT_TRUE(tap("long"));
    step(2);
    EXPECT_EQ(GOD::Instance()->GetLength(), 2);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started.front(), game->levels.front().get());
}

} // namespace
