/*
 * Plays the labyrinth chase from its state data to the maze itself. The first tests check plain
 * values: parsing, the next round, hearts and picture names. LabyrinthTest then runs the whole
 * scene: a leg is driven to a target detector, the time left over from the thief's becomes the
 * time in the maze, and the maze's outcome costs a heart and ends the state or starts another leg.
 * MazeTest shows the maze alone, without a chase, to check walls, sliding and steering. Time
 * passes only through step, so the tests decide exactly how long a leg takes.
 */
#include "tests/games/DetectiveDrivingTest.h"

#include "driving/controls/SpeedController.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/render/Label.h"
#include "games/detective/labyrinth/DrivingLabyrinthCondition.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"
#include "games/detective/labyrinth/LabyrinthViewController.h"
#include "link/DetectorData.h"
#include "link/LocoDataProcessor.h"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <string>

namespace {

TEST(LabyrinthStateTest, ReadsItsElementsAndKeepsTheDefaults) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<state type=\"driveLabyrinth\"><drivingTimeEnemy>30</drivingTimeEnemy>"
                             "<new_attempts>3</new_attempts><enemyImageName>thief.png</enemyImageName>"
                             "<labyrinthSizeStory>2</labyrinthSizeStory><precision>2</precision></state>"),
              tinyxml2::XML_SUCCESS);
    DrivingLabyrinthStateData state;
    state.ParseXMLElement(document.RootElement());
    EXPECT_EQ(state.drivingTimeEnemy, 30);
    EXPECT_EQ(state.newAttempts, 3);
    EXPECT_EQ(state.enemyImageName, "thief.png");
    EXPECT_EQ(state.labyrinthSizeStory, 2);
    EXPECT_FLOAT_EQ(state.precision, 2.0f);
    // The XML gives no time for the task screen; the 30 seconds are the thief's driving time.
    EXPECT_FLOAT_EQ(state.GetTaskScreenTime(), 30.0f);

    const DrivingLabyrinthStateData defaults;
    EXPECT_EQ(defaults.drivingTimeEnemy, 0);
    EXPECT_EQ(defaults.newAttempts, 0);
    EXPECT_EQ(defaults.labyrinthSizeStory, -1);
}

// Both values drop by one a round and stop at zero: the time goes 2, 1, 0 and the hearts go 1, 0,
// 0. Picture and maze size are carried over unchanged.
TEST(LabyrinthStateTest, EachNextRoundHasAHeartAndASecondLessDownToNone) {
    LevelData first;
    first.id = 4;
    auto state = std::make_unique<DrivingLabyrinthStateData>();
    state->drivingTimeEnemy = 2;
    state->newAttempts = 1;
    state->enemyImageName = "thief.png";
    state->labyrinthSizeStory = 1;
    first.state = std::move(state);
    std::unique_ptr<LevelData> second = first.state->GetNextRandomLevel(&first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 5);
    EXPECT_EQ(second->name, "Level 5");
    const auto* next = dynamic_cast<const DrivingLabyrinthStateData*>(second->state.get());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->level, second.get());
    EXPECT_EQ(next->drivingTimeEnemy, 1);
    EXPECT_EQ(next->newAttempts, 0);
    EXPECT_EQ(next->enemyImageName, "thief.png");
    EXPECT_EQ(next->labyrinthSizeStory, 1);
    std::unique_ptr<LevelData> third = second->state->GetNextRandomLevel(second.get());
    const auto* last = dynamic_cast<const DrivingLabyrinthStateData*>(third->state.get());
    EXPECT_EQ(last->drivingTimeEnemy, 0);
    EXPECT_EQ(last->newAttempts, 0);
}

TEST(LabyrinthStateTest, HeartsByDifficultyAndTheLead) {
    struct Case {
        GameDifficulty difficulty;
        int hearts;
    };
    // Seven hearts less the difficulty, so a harder game has fewer.
    for (const Case& c : {Case{0, 7}, Case{1, 6}, Case{2, 5}}) {
        DrivingLabyrinthRuntimeData runtime(nullptr);
        runtime.InitDifficultyValues(c.difficulty);
        EXPECT_EQ(runtime.GetAttemptsLeft(), c.hearts);
    }
    DrivingLabyrinthRuntimeData runtime(nullptr);
    runtime.enemyTime = 60.0f;
    runtime.playerTime = 45.5f;
    // The lead is the thief's time less the player's, 60 - 45.5 = 14.5, and is positive while the
    // player is ahead.
    EXPECT_FLOAT_EQ(runtime.GetPlayerAdvantage(), 14.5f);
}

TEST(LabyrinthStateTest, MazePicturesBySize) {
    struct Case {
        int size, number;
        const char* file;
    };
    // A size outside 0 to 2 falls back to the easy mazes and keeps its number. That covers -1, the
    // default of labyrinthSizeStory.
    for (const Case& c : {Case{0, 3, "DS3Labyrinth_easy_3.png"}, Case{1, 0, "DS3Labyrinth_medium_0.png"},
                          Case{2, 19, "DS3Labyrinth_hard_19.png"}, Case{-1, 5, "DS3Labyrinth_easy_5.png"},
                          Case{7, 1, "DS3Labyrinth_easy_1.png"}}) {
        EXPECT_EQ(LabyrinthViewController::MazeFileName(c.size, c.number), c.file);
    }
    EXPECT_EQ(DrivingLabyrinthCondition::CityImage(RailroadTriggerPositionB), "Detektiv-BG Stadt Berlin.png");
    // D has no city picture and gives an empty name; the targets of a leg lie between A and C.
    EXPECT_EQ(DrivingLabyrinthCondition::CityImage(RailroadTriggerPositionD), "");
}

// Sets up a short chase and offers the steps that the scene tests share. The usual order is
// StartChase, DriveLeg, CloseTexts: the maze opens only once the text after a leg has been closed.
class LabyrinthTest : public DetectiveDrivingTest {
protected:
    // A quarter of a second is exact in binary, so adding up many steps brings no rounding error
    // into the clocks.
    static constexpr float kStep = 0.25f;

    // Size 0 makes the chase ask for the easy mazes, the ones WriteMazes draws. They are not
    // written here because one test needs them to be absent.
    void SetUp() override {
        DetectiveDrivingTest::SetUp();
        writeImage(LabyrinthViewController::kPieceImage, 40, 40);
        state.type = StateType::Labyrinth;
        state.drivingTimeEnemy = 30;
        state.newAttempts = 3;
        state.labyrinthSizeStory = 0;
        state.precision = 1.0f;
    }

    // A 512-pixel maze, white with a black wall from top to bottom at pixels 250 to 261, under every
    // name the easy mazes have.
    void WriteMazes() {
        // Which maze a chase picks is not known to the test, so each number gets the same picture.
        for (int i = 0; i < LabyrinthViewController::kMazesPerSize; ++i) {
            WriteMaze(LabyrinthViewController::MazeFileName(0, i));
        }
    }

    void WriteMaze(const std::string& name) {
        // The empty file is written for the path it returns; the PNG then replaces its contents.
        const std::string path = folder().write("images/" + name, "");
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 255, 255, 255, 255));
        SDL_Rect wall{250, 0, 12, 512};
        // A dark colour that is not pure black, with full alpha: a wall is recognised by being
        // dark and opaque, not by one exact value.
        SDL_FillRect(image, &wall, SDL_MapRGBA(image->format, 20, 24, 33, 255));
        EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
    }

    // The chase of a story, the computer's drive skipped and the first text closed.
    DrivingLabyrinthScene* StartChase() {
        Play(0);
        DrivingLabyrinthScene* scene = Open<DrivingLabyrinthScene>(&state);
        // The computer's drive stands first in the queue. Once it is popped the labyrinth
        // condition must be the current one, since the helpers below read their target and clock
        // from it.
        scene->PopFromConditionQueue();
        EXPECT_EQ(scene->GetCurrentCondition(), scene->GetLabyrinthCondition());
        CloseTexts(scene);
        return scene;
    }

    // What follows a closed text, such as the maze opening, needs a frame to happen, hence the
    // step after each one. The limit of five keeps a scene that goes on queueing texts from
    // hanging the test.
    static void CloseTexts(DrivingLabyrinthScene* scene) {
        for (int i = 0; i < 5 && scene->GetDisplayTextImageViewController()->GetQueuedTextCount() > 0; ++i) {
            scene->GetDisplayTextImageViewController()->displayNext();
            step();
        }
    }

    // An empty string means that no text is queued, whatever the label may still hold.
    static std::string ShownText(DrivingLabyrinthScene* scene) {
        return scene->GetDisplayTextImageViewController()->GetQueuedTextCount() > 0
                   ? scene->GetDisplayTextImageViewController()->GetTextLabel()->getString()
                   : std::string();
    }

    // The positions follow each other from A, so adding one to 'A' gives the detector's letter.
    // The target is read at the moment of the call, so a leg must already have been chosen.
    static void ReportTarget(DrivingLabyrinthScene* scene) {
        Report(static_cast<char>('A' + scene->GetLabyrinthCondition()->GetTarget().position), true);
    }

    // Drives a leg of that many seconds and stops on the target at its end.
    static void DriveLeg(DrivingLabyrinthScene* scene, float seconds) {
        // Time already on the leg's clock is taken off first, so the leg ends at the given second
        // however long the texts took. With 0.1 s on the clock and a leg of 22 s, 21.9 s remain:
        // 87 whole steps make 21.75 s and the odd step takes the other 0.15 s.
        const float remaining = seconds - scene->GetLabyrinthCondition()->GetLegClock();
        const int steps = static_cast<int>(remaining / kStep);
        // The odd step goes first and the rest are whole ones. A remainder below 0.0001 is only
        // float rounding and gets no step.
        if (const float odd = remaining - static_cast<float>(steps) * kStep; odd > 0.0001f) {
            step(1, odd);
        }
        // One step is held back until the target is reported, so the scene handles the stop in the
        // very step that brings the clock to the wanted second.
        step(steps - 1, kStep);
        ReportTarget(scene);
        step(1, kStep);
    }

    DrivingLabyrinthStateData state;
};

TEST_F(LabyrinthTest, TheTimeLeftOfALegIsTheTimeInTheMaze) {
    struct Case {
        float leg;
        const char* text;
        float maze;
    };
    // The maze gets what the leg leaves of the thief's 30 s: 30 - 22 = 8 and 30 - 29.5 = 0.5. The
    // text shows whole seconds, so the half second reads as 1 there while the maze still runs for
    // 0.5.
    for (const Case& c :
         {Case{22.0f, "You have 8 seconds.", 8.0f}, Case{29.5f, "You have 1 seconds.", 0.5f}}) {
        WriteMazes();
        DrivingLabyrinthScene* scene = StartChase();
        DriveLeg(scene, c.leg);
        EXPECT_EQ(ShownText(scene), c.text) << c.leg;
        CloseTexts(scene);
        EXPECT_TRUE(scene->GetLabyrinthViewController()->isVisible()) << c.leg;
        // The tolerance leaves room for maze time that passes while CloseTexts is still stepping.
        EXPECT_NEAR(scene->GetLabyrinthCondition()->GetMazeTimeLeft(), c.maze, 0.3f) << c.leg;
        const DrivingLabyrinthRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
        EXPECT_FLOAT_EQ(runtime->enemyTime, 30.0f);
        // Both times are booked once the leg is driven, so the lead at this point equals the time
        // in the maze.
        EXPECT_NEAR(runtime->playerTime, c.leg, 0.01f);
    }
}

TEST_F(LabyrinthTest, TheTargetIsNeverTheDetectorLastReported) {
    DrivingLabyrinthScene* scene = StartChase();
    for (int last = RailroadTriggerPositionA; last <= RailroadTriggerPositionC; ++last) {
        DetectorData::Owned report = DetectorData::create();
        report->SetPosition(static_cast<RailroadTriggerPosition>(last));
        report->SetOccupied(true);
        GOD::Instance()->DetectorNotification(report.get());
        // The target is random, so one draw would prove little. If it were drawn evenly from all
        // three detectors, twenty draws would miss the forbidden one only about 3 times in 10,000.
        for (int leg = 0; leg < 20; ++leg) {
            scene->GetLabyrinthCondition()->ChooseNextRandomTriggerToReach();
            const RailroadTriggerPosition target = scene->GetLabyrinthCondition()->GetTarget().position;
            EXPECT_NE(target, last);
            EXPECT_GE(target, RailroadTriggerPositionA);
            EXPECT_LE(target, RailroadTriggerPositionC);
        }
    }
}

TEST_F(LabyrinthTest, StoppingAfterThePrecisionTimeDoesNotCount) {
    DrivingLabyrinthScene* scene = StartChase();
    scene->GetSpeedController()->SetLeverValue(1.0f);
    // Five seconds at full lever, so that the train is really moving when it passes the target.
    step(20, kStep);
    ASSERT_GT(scene->GetLocoDataProcessor()->getKmh(false), 0);
    ReportTarget(scene);
    EXPECT_TRUE(scene->GetLabyrinthCondition()->IsInStopPhase());
    // Five steps are 1.25 s, just over the precision of 1 s set in SetUp, so the time for stopping
    // has run out with the train still moving.
    step(5, kStep);
    EXPECT_FALSE(scene->GetLabyrinthCondition()->IsInStopPhase());
    scene->GetSpeedController()->SetLeverValue(-1.0f);
    step(300);
    EXPECT_EQ(scene->GetLocoDataProcessor()->getKmh(false), 0);
    // The train does stand still in the end, but too late: no text comes up, so the leg was not
    // taken as finished.
    EXPECT_EQ(ShownText(scene), "");
    EXPECT_GE(scene->GetLabyrinthCondition()->GetLegClock(), 0.0f);
}

TEST_F(LabyrinthTest, AMissedMazeCostsAHeartAndStartsANewLeg) {
    WriteMazes();
    DrivingLabyrinthScene* scene = StartChase();
    DriveLeg(scene, 20.0f);
    CloseTexts(scene);
    ASSERT_TRUE(scene->GetLabyrinthViewController()->isVisible());
    // A leg of 20 s leaves 10 s for the maze. That is 40 steps, and two more take the clock safely
    // past zero.
    step(static_cast<int>(10.0f / kStep) + 2, kStep);
    EXPECT_FALSE(scene->GetLabyrinthViewController()->isVisible());
    EXPECT_EQ(scene->GetCurrentPlayersRuntimeData()->GetAttemptsLeft(), 2);
    // Finding the text at position 0 means that it starts this way. The city after it depends on
    // the random target and is left out of the comparison.
    EXPECT_EQ(ShownText(scene).rfind("The thief has fled to ", 0), 0u);
    EXPECT_GE(scene->GetLabyrinthCondition()->GetLegClock(), 0.0f);
    // Two of the three hearts are left, so the chase goes on with a new leg instead of ending.
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended);
}

// A leg's clock shows the thief's time plus the lead brought into the leg from the leg's
// announcement on, and from there it only counts down: it once showed the thief's time alone until
// the text was closed and then jumped up by the lead.
TEST_F(LabyrinthTest, TheLegClockShowsTheWholeLegFromItsAnnouncementAndOnlyCountsDown) {
    const auto clock = [](DrivingLabyrinthScene* scene) {
        return scene->GetSpeedViewController()->GetTimeLabel()->getString();
    };
    const auto expectCountingDownFrom = [&clock](DrivingLabyrinthScene* scene, const std::string& start) {
        // Read before CloseTexts, because the clock must already be right while the announcement
        // is still up.
        EXPECT_EQ(clock(scene), start) << "while the leg is announced";
        // Starting from the announced time makes the first reading after the text closes count as
        // well, which is where a jump upwards would show.
        std::string last = start;
        CloseTexts(scene);
        for (int i = 0; i < 40; ++i) {
            EXPECT_LE(clock(scene), last) << "the MM:SS text compares as the time does";
            last = clock(scene);
            step(1, kStep);
        }
    };
    WriteMazes();

    // A new leg after a missed maze: 30 s of the thief's plus the 10 s the first leg was ahead.
    DrivingLabyrinthScene* story = StartChase();
    DriveLeg(story, 20.0f);
    CloseTexts(story);
    step(static_cast<int>(10.0f / kStep) + 2, kStep);
    ASSERT_FALSE(story->GetLabyrinthViewController()->isVisible());
    expectCountingDownFrom(story, "00:40");

    // A player's next turn, bringing the lead of earlier turns into a new scene.
    Play(1);
    GOD* god = GOD::Instance();
    StoryData game("");
    auto round = std::make_unique<LevelData>();
    round->id = 1;
    // The level owns a copy, so playing it leaves the fixture's own state alone.
    round->state = state.DeepCopy();
    LevelData* first = game.AppendLevel(std::move(round));
    god->GetGameSetup()->game = &game;
    god->GetGameSetup()->players = {SignInNewPlayer("Mia")};
    // Called once the game and its players are in place; the cast below confirms that the runtime
    // data made for the turn is the labyrinth's kind.
    god->InitRuntimeData();
    auto* runtime = dynamic_cast<DrivingLabyrinthRuntimeData*>(god->GetCurrentPlayersRuntimeData());
    ASSERT_NE(runtime, nullptr);
    runtime->SetAttemptsLeft(3);
    // A lead of 60 - 45 = 15 s on top of the thief's 30 s gives the 00:45 expected below.
    runtime->enemyTime = 60.0f;
    runtime->playerTime = 45.0f;
    DrivingLabyrinthScene* turn = Open<DrivingLabyrinthScene>(static_cast<DrivingLabyrinthStateData*>(first->state.get()));
    turn->PopFromConditionQueue();
    expectCountingDownFrom(turn, "00:45");
    // The scene plays a state that belongs to the local game, so it has to be replaced while that
    // game still exists. The step lets the director carry out the change.
    director()->replaceScene(engine::Scene::create());
    step();
}

TEST_F(LabyrinthTest, TheLastMissedMazeLosesAndASolvedOneStillCostsAHeart) {
    struct Case {
        bool solved;
        int heartsBefore;
        bool won;
        const char* reason;
    };
    // The heart is taken in either case, so a solved maze with one heart left ends at zero hearts
    // and still wins. Only a missed maze with the last heart loses.
    for (const Case& c :
         {Case{false, 1, false, "No more hearts"}, Case{true, 1, true, ""}, Case{true, 3, true, ""}}) {
        WriteMazes();
        DrivingLabyrinthScene* scene = StartChase();
        scene->GetCurrentPlayersRuntimeData()->SetAttemptsLeft(c.heartsBefore);
        DriveLeg(scene, 20.0f);
        CloseTexts(scene);
        // Closing the maze by hand gives the outcome directly, without steering a piece or waiting
        // for the time to run out.
        scene->GetLabyrinthCondition()->closeLabyrinthViewControllerSuccessfully(c.solved);
        step();
        EXPECT_EQ(scene->GetCurrentPlayersRuntimeData()->GetAttemptsLeft(), c.heartsBefore - 1);
        ASSERT_TRUE(DrivingBaseScene::GetLastResult().ended);
        EXPECT_EQ(DrivingBaseScene::GetLastResult().won, c.won);
        EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, c.reason);
    }
}

TEST_F(LabyrinthTest, TheThiefCatchingUpLoses) {
    DrivingLabyrinthScene* scene = StartChase();
    // 121 steps make 30.25 s without any target reported, just past the 30 s of a first leg, which
    // has no lead to add.
    step(static_cast<int>(30.0f / kStep) + 1, kStep);
    EXPECT_TRUE(scene->GetLabyrinthCondition()->IsCaught());
    EXPECT_EQ(ShownText(scene), "The thief has got away!");
    // Being caught is noted at once, but the result is read only after the text about it has been
    // closed.
    CloseTexts(scene);
    ASSERT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().won);
    EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, "Caught up");
}

// With two players a missed maze ends the scene with "tryAgain" even though hearts are left, where
// a single chase would go on with a new leg. The heart is still taken, from 3 to 2.
TEST_F(LabyrinthTest, WithSeveralPlayersAMissedMazeEndsTheTurn) {
    WriteMazes();
    Play(2);
    StoryData game("");
    auto round = std::make_unique<LevelData>();
    round->id = 1;
    round->state = state.DeepCopy();
    LevelData* first = game.AppendLevel(std::move(round));
    GOD* god = GOD::Instance();
    god->GetGameSetup()->game = &game;
    god->GetGameSetup()->players = {SignInNewPlayer("Mia"), SignInNewPlayer("Leo")};
    god->InitRuntimeData();
    ASSERT_NE(dynamic_cast<DrivingLabyrinthRuntimeData*>(god->GetCurrentPlayersRuntimeData()), nullptr);
    god->GetCurrentPlayersRuntimeData()->SetAttemptsLeft(3);
    auto* played = static_cast<DrivingLabyrinthStateData*>(first->state.get());
    DrivingLabyrinthScene* scene = Open<DrivingLabyrinthScene>(played);
    scene->PopFromConditionQueue();
    CloseTexts(scene);
    DriveLeg(scene, 20.0f);
    CloseTexts(scene);
    scene->GetLabyrinthCondition()->closeLabyrinthViewControllerSuccessfully(false);
    ASSERT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, "tryAgain");
    EXPECT_EQ(god->GetCurrentPlayersRuntimeData()->GetAttemptsLeft(), 2);
    director()->replaceScene(engine::Scene::create());
    step();
}

TEST_F(LabyrinthTest, AMissingMazePictureEndsTheStateWithAMessage) {
    DrivingLabyrinthScene* scene = StartChase();
    // The leg itself runs without any maze picture; it is missed only when the maze should open
    // after the text.
    DriveLeg(scene, 20.0f);
    CloseTexts(scene);
    EXPECT_FALSE(scene->GetLabyrinthViewController()->isVisible());
    ASSERT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, "No maze");
}

// Shows one maze with known geometry and no condition behind it. A pixel column p begins at x =
// 128 + 1.5 * p, so the maze reaches from 128 to 896 and the wall splits it into a left and a
// right part.
class MazeTest : public LabyrinthTest {
protected:
    void SetUp() override {
        LabyrinthTest::SetUp();
        WriteMaze(LabyrinthViewController::kFirstMaze);
        maze = LabyrinthViewController::create(nullptr);
        maze->setPosition(512, 384);
        show(maze);
        maze->setVisible(true);
        // 512 pixels at the full height of 768: 1.5 units a pixel, 128 units of margin each side.
        ASSERT_FLOAT_EQ(maze->GetMazeScale(), 1.5f);
        ASSERT_FLOAT_EQ(maze->GetLeftMargin(), 128.0f);
    }

    void Place(float x, float y) { maze->GetPiece()->setPosition(x, y); }
    engine::Vec2 Piece() const { return maze->GetPiece()->getPosition(); }

    LabyrinthViewController* maze = nullptr;
};

TEST_F(MazeTest, WallsAreTheDarkOpaquePixels) {
    struct Case {
        float x;
        bool wall;
    };
    // The wall's pixels 250 to 261 lie from 503 to 521.
    for (const Case& c : {Case{510.0f, true}, Case{504.0f, true}, Case{400.0f, false}, Case{100.0f, false},
                          Case{530.0f, false}, Case{2000.0f, false}}) {
        // A point outside the picture, such as x = 2000, counts as open, which is what lets the
        // piece leave the maze.
        EXPECT_EQ(maze->IsWall(c.x, 384.0f), c.wall) << c.x;
    }
    // The same line is tried in both directions, since the answer must not depend on which end the
    // piece comes from.
    EXPECT_TRUE(maze->IsLineBlocked({450, 384}, {560, 300}));
    EXPECT_TRUE(maze->IsLineBlocked({560, 300}, {450, 384}));
    EXPECT_FALSE(maze->IsLineBlocked({450, 300}, {480, 500}));
    // A vertical line covers no distance in x, the case in which working with a slope would divide
    // by zero.
    EXPECT_FALSE(maze->IsLineBlocked({480, 200}, {480, 500}));
}

TEST_F(MazeTest, APieceMovedOntoAWallSlidesAlongIt) {
    Place(470, 384);
    // The centre at 490 is still 13 units short of the wall, but the piece has a width and its
    // edge already touches.
    ASSERT_TRUE(maze->Collides({490, 400}));
    maze->MovePieceTo({490, 400});
    // The sideways part of the move is refused and the part along the wall is kept, so y reaches
    // 400 while x stays at 470.
    EXPECT_FLOAT_EQ(Piece().x, 470.0f);
    EXPECT_FLOAT_EQ(Piece().y, 400.0f);
    // Through the wall in one jump: nothing moves.
    maze->MovePieceTo({560, 400});
    EXPECT_FLOAT_EQ(Piece().x, 470.0f);
    maze->MovePieceTo({450, 300});
    EXPECT_FLOAT_EQ(Piece().x, 450.0f);
    EXPECT_FLOAT_EQ(Piece().y, 300.0f);
}

TEST_F(MazeTest, ArrowKeysAndTheFingerSteerThePieceUntilItLeavesTheMaze) {
    Place(300, 384);
    maze->KeyChanged(SDLK_RIGHT, true);
    // A held key moves the piece by one kKeyStep per frame, and after the release another frame
    // moves it no further.
    step();
    EXPECT_FLOAT_EQ(Piece().x, 300.0f + LabyrinthViewController::kKeyStep);
    maze->KeyChanged(SDLK_RIGHT, false);
    step();
    EXPECT_FLOAT_EQ(Piece().x, 300.0f + LabyrinthViewController::kKeyStep);

    // A finger far from the piece does not take it.
    engine::EventDispatcher* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(0, {800, 384});
    events->dispatchTouchMoved(0, {820, 384});
    events->dispatchTouchEnded(0, {820, 384});
    EXPECT_FALSE(maze->IsFollowing());

    Place(850, 384);
    events->dispatchTouchBegan(0, {860, 384});
    EXPECT_TRUE(maze->IsDragging());
    events->dispatchTouchMoved(0, {880, 384});
    EXPECT_FLOAT_EQ(Piece().x, 880.0f);
    // At 880 the piece is still left of the maze's right edge at 896. Only passing that edge
    // solves the maze.
    EXPECT_FALSE(maze->IsSolved());
    // Ahead of the piece by more than its width: it chases the finger frame by frame.
    events->dispatchTouchMoved(0, {990, 384});
    EXPECT_FALSE(maze->IsDragging());
    // The finger's move alone does not carry the piece out; it needs frames to cover the way from
    // 880 past the edge.
    step(30);
    EXPECT_TRUE(maze->IsSolved());
    EXPECT_GT(Piece().x, maze->GetMazeRightEdge());
    events->dispatchTouchEnded(0, {990, 384});
}

} // namespace
