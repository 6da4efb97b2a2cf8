/*
 * Checks the shared game state: the play modes, the order of turns, the end of a game and the
 * records that hold each player's attempts and points. Mode, game and players have to be in the
 * setup before the start call builds the records; after that the tests remove attempts, pass the
 * turn on and watch when the last round begins and when the game is over. Further tests cover
 * which record type a level gets, the rules for attempts, unloading of sounds and the driving
 * direction.
 */
#include "app/state/GOD.h"
#include "app/state/Singleton.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "driving/practice/DrivingPracticeRuntimeData.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"
#include "engine/audio/AudioEngine.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <typeinfo>

namespace {

// A game line of one level, and players taking turns on it.
class GODTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        m_game = std::make_unique<StoryData>("no_game_line.xml");
        // The level is built by hand, so the tests do not depend on a content file. Its driveState
        // leads to a practice record for each player.
        auto level = std::make_unique<LevelData>();
        level->id = 1;
        level->state = StateDataProvider::Instance()->CreateStateData("driveState");
        m_game->AppendLevel(std::move(level));
    }

    // A multiplayer game of n guests, each with the given attempts.
    std::vector<PlayerProfileData*> StartMultiplayer(int players, int attempts) {
        GOD* god = GOD::Instance();
        god->InitStoryData(m_game.get());
        god->GetGameSetup()->mode = 2;
        god->GetGameSetup()->game = m_game.get();
        std::vector<PlayerProfileData*> guests;
        for (int i = 0; i < players; ++i) {
            // The game state takes over the guest and returns a plain pointer, which the setup and
            // the test then share.
            guests.push_back(god->AdoptGuestPlayer(std::make_unique<PlayerProfileData>()));
            god->GetGameSetup()->players.push_back(guests.back());
        }
        god->InitStartMPLevel();
        // Attempts are set only now, because the records they live in are made by the start call
        // above.
        for (PlayerProfileData* guest : guests) {
            god->GetRuntimeData(guest)->SetAttemptsLeft(attempts);
        }
        return guests;
    }

    std::unique_ptr<StoryData> m_game;
};

TEST_F(GODTest, OneObjectBehindBothWaysIn) {
    // If the template and the class kept separate objects, changes made through one would be lost
    // to code using the other.
    EXPECT_EQ(Singleton<GOD>::Instance(), GOD::Instance());
}

TEST_F(GODTest, ModesFollowTheSetup) {
    GOD* god = GOD::Instance();
    // Before a story is chosen the answer is games, although mode -1 in the table below gives
    // false for everything.
    EXPECT_TRUE(god->IsGames());
    EXPECT_FALSE(god->IsStory());
    const struct {
        GameMode mode;
        bool story, single, multi, games, free;
    } cases[] = {{-1, false, false, false, false, false},
                 {0, true, false, false, false, false},
                 {1, false, true, false, true, false},
                 {2, false, false, true, true, false},
                 {3, false, false, false, false, true}};
    // From here on there is a setup whose mode the loop can change; the difficulty stays at -1
    // until one is chosen.
    god->InitStoryData(m_game.get());
    EXPECT_EQ(god->GetGameSetup()->story, m_game.get());
    EXPECT_EQ(god->GetDifficulty(), -1);
    for (const auto& c : cases) {
        god->GetGameSetup()->mode = c.mode;
        EXPECT_EQ(god->IsStory(), c.story) << c.mode;
        EXPECT_EQ(god->IsSingleplayer(), c.single) << c.mode;
        EXPECT_EQ(god->IsMultiplayer(), c.multi) << c.mode;
        EXPECT_EQ(god->IsGames(), c.games) << c.mode;
        EXPECT_EQ(god->IsFreeDriving(), c.free) << c.mode;
    }
}

TEST_F(GODTest, ThirdPlayerStillPlaysTheLastRound) {
    GOD* god = GOD::Instance();
    std::vector<PlayerProfileData*> players = StartMultiplayer(3, 4);
    // Rounds 1 to 3 cost player 2 one attempt each; in round 4 the last one goes.
    for (int round = 1; round <= 4; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_FALSE(god->IsGameOver()) << round << "/" << turn;
            ASSERT_EQ(god->GetCurrentPlayer(), players[static_cast<size_t>(turn)]);
            if (turn == 1) {
                god->GetCurrentPlayersRuntimeData()->RemoveAttempt();
            }
            god->SetNextPlayerAsCurrentPlayer();
            // Player 2 has just used the last attempt: 4 minus one in each of 4 rounds is 0. That
            // opens the last round but does not end the game, since the third player has not yet
            // had a turn in it.
            if (round == 4 && turn == 1) {
                EXPECT_TRUE(god->IsLastRound());
                EXPECT_FALSE(god->IsGameOver());
                EXPECT_EQ(god->GetCurrentPlayer(), players[2]);
            }
        }
    }
    // The game ends when the turn passes from the third player back to index 0, so everybody has
    // had the same number of turns.
    EXPECT_TRUE(god->IsGameOver());
    EXPECT_EQ(god->GetCurrentPlayerIndex(), 0);
}

TEST_F(GODTest, SinglePlayerOutOfAttemptsEndsAtOnce) {
    GOD* god = GOD::Instance();
    PlayerProfileData* player = SignInNewPlayer("Ada");
    god->InitStoryData(m_game.get());
    god->GetGameSetup()->mode = 1;
    god->GetGameSetup()->game = m_game.get();
    god->InitStartSPLevel();
    ASSERT_EQ(god->PlayerCount(), 1);
    god->InitDifficulty(1);
    // Difficulty 1 gives three attempts.
    EXPECT_EQ(god->GetRuntimeData(player)->GetAttemptsLeft(), 3);
    god->GetCurrentPlayersRuntimeData()->RemoveAllAttempts();
    // With one player every turn completes a round, so the last round and the end of the game
    // arrive together.
    god->SetNextPlayerAsCurrentPlayer();
    EXPECT_TRUE(god->IsLastRound());
    EXPECT_TRUE(god->IsGameOver());
    // Choosing a length clears the end of the game, so a new run can begin.
    god->InitLength(2);
    EXPECT_FALSE(god->IsGameOver());
    EXPECT_EQ(god->GetLength(), 2);
}

TEST_F(GODTest, LastRoundInTheMiddleOfARoundIsNotYetOver) {
    GOD* god = GOD::Instance();
    StartMultiplayer(3, 2);
    // Both attempts are still there; a record without a level is a second reason for the last
    // round. Two of the three players have yet to play, so the game is not over.
    god->GetCurrentPlayersRuntimeData()->level = nullptr;
    god->SetNextPlayerAsCurrentPlayer();
    EXPECT_TRUE(god->IsLastRound());
    EXPECT_FALSE(god->IsGameOver());
}

TEST_F(GODTest, CurrentPlayerDependsOnTheMode) {
    GOD* god = GOD::Instance();
    // Nobody is signed in and no game is set up, so there is no current player.
    EXPECT_EQ(god->GetCurrentPlayer(), nullptr);
    PlayerProfileData* player = SignInNewPlayer("Ada");
    god->InitStoryData(m_game.get());
    god->GetGameSetup()->mode = 0;
    EXPECT_EQ(god->GetCurrentPlayer(), player);
    // Story mode keeps no results: the look-up answers none.
    EXPECT_EQ(god->GetCurrentPlayersRuntimeData(), nullptr);
    god->GetGameSetup()->mode = 2;
    // In multiplayer mode the signed-in player no longer counts. The players come from the started
    // game, and none has been started here.
    EXPECT_EQ(god->GetCurrentPlayer(), nullptr);
}

TEST_F(GODTest, ResetPlayerDropsGuestsAndKeepsTheSignedInPlayer) {
    GOD* god = GOD::Instance();
    PlayerProfileData* player = SignInNewPlayer("Ada");
    std::vector<PlayerProfileData*> guests = StartMultiplayer(2, 3);
    god->GetGameSetup()->players.push_back(player);
    // Starting again brings the signed-in player, who was added after the guests, into the game: 2
    // + 1 = 3.
    god->InitStartMPLevel();
    ASSERT_EQ(god->PlayerCount(), 3);
    god->ResetPlayer();
    // The count of players in the game drops to 0, while the setup still lists the signed-in
    // player and that player's record is kept. The two are separate and must not be taken for each
    // other.
    EXPECT_EQ(god->PlayerCount(), 0);
    EXPECT_EQ(god->GetGameSetup()->mode, -1);
    EXPECT_EQ(god->GetGameSetup()->players, std::vector<PlayerProfileData*>{player});
    EXPECT_NE(god->GetRuntimeData(player), nullptr);
    EXPECT_EQ(god->GetSortedPlayerRuntimeDataContainer().size(), 1u);
}

TEST_F(GODTest, RankingListsEveryPlayerByPoints) {
    GOD* god = GOD::Instance();
    std::vector<PlayerProfileData*> players = StartMultiplayer(3, 1);
    god->GetRuntimeData(players[0])->points = 30;
    god->GetRuntimeData(players[1])->points = 10;
    god->GetRuntimeData(players[2])->points = 10;
    const std::vector<GOD::PlayerRuntimeDataContainer> sorted = god->GetSortedPlayerRuntimeDataContainer();
    ASSERT_EQ(sorted.size(), 3u);
    // The order is ascending, so the fewest points come first: 10, 10, 30.
    EXPECT_EQ(sorted[0].runtimeData->points, 10);
    EXPECT_EQ(sorted[1].runtimeData->points, 10);
    // Players with equal points must both stay in the list. Which of them comes first is left
    // open, so only their being different is checked.
    EXPECT_NE(sorted[0].player, sorted[1].player);
    EXPECT_EQ(sorted[2].player, players[0]);
}

struct RuntimeCase {
    // An empty string stands for a level without any state.
    const char* stateType;
    const char* className;
};

class RuntimeFactoryTest : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeFactoryTest, FirstStateChoosesTheRecord) {
    LevelData level;
    if (GetParam().stateType[0] != '\0') {
        level.state = StateDataProvider::Instance()->CreateStateData(GetParam().stateType);
    }
    std::unique_ptr<RuntimeData> runtime = RuntimeData::GetRuntimeDataAccordingToLevelData(&level);
    // The name that typeid gives depends on the compiler and may carry extra characters, so the
    // class name is only searched for within it.
    EXPECT_NE(std::string(typeid(*runtime).name()).find(GetParam().className), std::string::npos)
        << typeid(*runtime).name();
    EXPECT_EQ(runtime->points, 0);
    EXPECT_EQ(runtime->selectedLocoType, LocoTypeNone);
    EXPECT_EQ(runtime->level, &level);
    // No attempts are given until a difficulty is chosen, and -1 counts as having none left.
    EXPECT_EQ(runtime->GetAttemptsLeft(), -1);
    EXPECT_FALSE(runtime->HasAttemptsLeft());
}

// Free driving and a level without a state both use the practice record; the other types listed
// after driveState have one of their own.
INSTANTIATE_TEST_SUITE_P(Types, RuntimeFactoryTest,
                         testing::Values(RuntimeCase{"driveState", "DrivingPracticeRuntimeData"},
                                         RuntimeCase{"driveBalanceState", "DrivingBalancingRuntimeData"},
                                         RuntimeCase{"driveReaction", "DrivingReactionRuntimeData"},
                                         RuntimeCase{"driveBag", "DrivingBagRuntimeData"},
                                         RuntimeCase{"driveLabyrinth", "DrivingLabyrinthRuntimeData"},
                                         RuntimeCase{"driveMemory", "DrivingMemoryRuntimeData"},
                                         RuntimeCase{"drivePassenger", "DrivingPassengerRuntimeData"},
                                         RuntimeCase{"driveCluedo", "DrivingCluedoRuntimeData"},
                                         RuntimeCase{"driveShellGame", "DrivingShellGameRuntimeData"},
                                         RuntimeCase{"driveFree", "DrivingPracticeRuntimeData"},
                                         RuntimeCase{"", "DrivingPracticeRuntimeData"}));

TEST(RuntimeDataAttempts, DifficultyAndEarningRules) {
    DrivingPracticeRuntimeData runtime(nullptr);
    const struct {
        GameDifficulty difficulty;
        int attempts;
    } difficulties[] = {{0, 5}, {1, 3}, {2, 1}, {7, 1}, {-1, 1}};
    for (const auto& c : difficulties) {
        runtime.InitDifficultyValues(c.difficulty);
        EXPECT_EQ(runtime.GetAttemptsLeft(), c.attempts) << c.difficulty;
    }
    const struct {
        int start, earned, maximum, expected;
    } earning[] = {{2, 3, 4, 4}, {2, 3, 0, 5}, {2, 3, -1, 5}, {0, -2, 3, -2}, {4, 0, 3, 3}};
    for (const auto& c : earning) {
        runtime.SetAttemptsLeft(c.start);
        runtime.EarnAttempts(c.earned, c.maximum);
        EXPECT_EQ(runtime.GetAttemptsLeft(), c.expected)
            << c.start << "+" << c.earned << " max " << c.maximum;
    }
    runtime.SetAttemptsLeft(0);
    // Removing has no floor either, so 0 becomes -1.
    runtime.RemoveAttempt();
    EXPECT_EQ(runtime.GetAttemptsLeft(), -1);
    DrivingBagRuntimeData bag(nullptr);
    EXPECT_EQ(bag.bonusCounter, 7);
    EXPECT_EQ(bag.codesToSolve, 1);
}

} // namespace

namespace {

TEST_F(GODTest, UnloadsThePreloadedEffectsInOrder) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Calls are kept only while recording is on, and clearing removes those of earlier tests, so
    // the list read below starts empty.
    audio.setRecording(true);
    audio.clearRecordedCalls();
    GOD* god = GOD::Instance();
    // The names are entered directly, without loading anything, because only the order of
    // unloading and the emptied list matter here.
    god->loadedSoundEffects = {"a.mp3", "b.mp3"};
    god->UnloadAllLoadedAudioFiles();
    EXPECT_TRUE(god->loadedSoundEffects.empty());
    std::vector<std::string> unloaded;
    for (const engine::AudioCall& call : audio.getRecordedCalls()) {
        if (call.kind == engine::AudioCall::Kind::UnloadEffect) {
            unloaded.push_back(call.file);
        }
    }
    EXPECT_EQ(unloaded, (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

} // namespace

namespace {

TEST_F(GameStateTest, DirectionFollowsWhatTheSpeedProcessingLastAskedFor) {
    LocoDataProcessor processor(*LocoDataProvider::Instance().GetLocoDataByID(0), [](int, bool) {});
    // The direction starts as true, so the first request has to be for false; asking for true
    // first would show no change. The requested direction is the fourth argument, the only one
    // that differs between the two calls.
    GOD* god = GOD::Instance();
    ASSERT_TRUE(god->direction);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, false, false);
    EXPECT_FALSE(god->direction);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true, false);
    EXPECT_TRUE(god->direction);
}

} // namespace
