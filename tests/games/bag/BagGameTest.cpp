/*
 * Tests the bag code game in two groups. The first works on state and runtime data alone: drawing
 * codes, judging entries, points, hearts and history. The second opens the real driving scene and
 * plays it in a fixed order: close the introduction, confirm the texts, report a station so that
 * the safe opens, then enter a code. State data has to be filled in before the scene is opened,
 * while runtime data is changed afterwards. Results are read from the runtime data, the current
 * condition and the scene's last result.
 */
#include "tests/games/DetectiveDrivingTest.h"

#include "driving/controls/SpeedController.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "games/detective/bag/BagCodeHistoryViewController.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/bag/DrivingBag_DragBags_Condition.h"
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"
#include "link/LocoDataProcessor.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Turns colours into a code with one bag per slot. A colour used twice becomes two entries of
// count 1, not one entry of count 2.
std::vector<BagData> Code(const std::vector<std::string>& colours) {
    std::vector<BagData> code;
    for (const std::string& colour : colours) {
        code.emplace_back(colour, 1);
    }
    return code;
}

TEST(BagCodeTest, CodesNeverUseAColourMoreOftenThanItsBags) {
    struct Case {
        GameDifficulty difficulty;
        int slots;
    };
    // The last case asks for 7 slots from the easiest set, which has 7 bags, so each code has to
    // use up the whole pool.
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{0, 7}}) {
        DrivingBagStateData state;
        state.CreateBagArrayAccordingToDifficulty(c.difficulty);
        state.codeSlots = c.slots;
        std::map<std::string, int> available;
        for (const BagData& bag : state.availableBags) {
            available[bag.colour] = bag.count;
        }
        std::map<std::string, int> mostSeen;
        // A fixed seed makes the 300 draws the same on every run, so a failure can be repeated.
        srand48(3);
        for (int draw = 0; draw < 300; ++draw) {
            const std::vector<BagData> code = state.GenerateRandomCode();
            ASSERT_EQ(code.size(), static_cast<std::size_t>(c.slots));
            std::map<std::string, int> seen;
            for (const BagData& bag : code) {
                EXPECT_EQ(bag.count, 1);
                ++seen[bag.colour];
            }
            for (const auto& [colour, count] : seen) {
                // Stops at an unknown colour before available[colour] is read, because the map's
                // operator would quietly add it with a limit of 0.
                ASSERT_TRUE(available.count(colour)) << colour;
                EXPECT_LE(count, available[colour]) << "difficulty " << c.difficulty << ": " << colour;
                mostSeen[colour] = std::max(mostSeen[colour], count);
            }
        }
        // Drawing without putting back still reaches every colour's limit.
        EXPECT_EQ(mostSeen.size(), available.size()) << "difficulty " << c.difficulty;
    }
}

TEST(BagCodeTest, MoreSlotsThanBagsGiveACodeAsLongAsThePool) {
    DrivingBagStateData state;
    // The pool holds 1 + 2 = 3 bags, so a code for 6 slots ends after 3. An empty pool gives an
    // empty code.
    state.availableBags = {{"red", 1}, {"blue", 2}};
    state.codeSlots = 6;
    const std::vector<BagData> code = state.GenerateRandomCode();
    ASSERT_EQ(code.size(), 3u);
    state.availableBags.clear();
    EXPECT_TRUE(state.GenerateRandomCode().empty());
}

TEST(BagCodeTest, BagSetsByDifficulty) {
    struct Case {
        GameDifficulty difficulty;
        int bags;
        std::size_t colours;
    };
    for (const Case& c : {Case{0, 7, 3}, Case{1, 7, 4}, Case{2, 10, 5}, Case{-1, 0, 0}, Case{3, 0, 0}}) {
        DrivingBagStateData state;
        // This bag must be gone afterwards. Difficulties 0 to 2 replace it with their own set, and
        // the unknown values -1 and 3 leave no bags at all. The lives are 7 in all five cases.
        state.availableBags = {{"green", 9}};
        state.InitStateDataAccordingToDifficulty(c.difficulty);
        EXPECT_EQ(state.GetBagCount(), c.bags) << c.difficulty;
        EXPECT_EQ(state.availableBags.size(), c.colours) << c.difficulty;
        EXPECT_EQ(state.GetLivesAccordingToDifficultLevel(c.difficulty), 7);
    }
}

TEST(BagCodeTest, StateReadsItsBagsCodesAndSlots) {
    tinyxml2::XMLDocument document;
    // The second bag has another element name and no count. It is still read as a bag: the colour
    // comes from the element's text and the count falls back to 1.
    ASSERT_EQ(document.Parse("<state type=\"driveBag\"><precision>4</precision>"
                             "<availableBags><bag count=\"3\">red</bag><any>lila</any></availableBags>"
                             "<codesToSolve>3</codesToSolve><codeSlots>4</codeSlots></state>"),
              tinyxml2::XML_SUCCESS);
    DrivingBagStateData state;
    state.ParseXMLElement(document.RootElement());
    ASSERT_EQ(state.availableBags.size(), 2u);
    EXPECT_EQ(state.availableBags[0].colour, "red");
    EXPECT_EQ(state.availableBags[0].count, 3);
    EXPECT_EQ(state.availableBags[1].ImageName(), "bag_lila.png");
    EXPECT_EQ(state.availableBags[1].count, 1);
    EXPECT_EQ(state.codesToSolve, 3);
    EXPECT_EQ(state.codeSlots, 4);
    EXPECT_FLOAT_EQ(state.precision, 4.0f);

    const DrivingBagStateData defaults;
    EXPECT_EQ(defaults.codesToSolve, 1);
    EXPECT_EQ(defaults.codeSlots, 2);
}

TEST(BagCodeTest, EachSlotLightsByItsColourAgainstTheCode) {
    struct Case {
        std::vector<std::string> code;
        std::vector<std::string> entry;
        std::vector<std::string> lights;
    };
    const std::string green = DragBagsViewController::kGreenSlotImage;
    const std::string orange = DragBagsViewController::kOrangeSlotImage;
    const std::string red = DragBagsViewController::kRedSlotImage;
    // Green means the right colour in the right slot, orange a colour the code has elsewhere, red
    // a colour it lacks. Each slot is judged on its own: in the first case slot 0 is orange
    // although the code's one blue bag is already matched by slot 1.
    const Case cases[] = {
        {{"red", "blue"}, {"blue", "blue"}, {orange, green}},
        {{"red", "blue"}, {"yellow", "red"}, {red, orange}},
        {{"red", "blue"}, {"red", "blue"}, {green, green}},
        {{"red", "red", "yellow"}, {"yellow", "red", "blue"}, {orange, green, red}},
    };
    for (const Case& c : cases) {
        for (std::size_t slot = 0; slot < c.entry.size(); ++slot) {
            EXPECT_EQ(DragBagsViewController::FeedbackImage(c.entry[slot], slot, Code(c.code)),
                      c.lights[slot])
                << c.entry[slot] << " in slot " << slot;
        }
    }
}

TEST(BagCodeTest, CrackedCodesFromSevenHeartsGivePointsAndFewerExtraHearts) {
    // Each code cracked at once: the code's number plus the hearts left, then 6, 4, 2 and no more
    // extra hearts.
    struct Round {
        int points;
        int extraHearts;
        int heartsAfter;
    };
    DrivingBagRuntimeData runtime(nullptr);
    runtime.InitDifficultyValues(1);
    ASSERT_EQ(runtime.GetAttemptsLeft(), 7);
    // The points are the code's number plus the hearts left: 1 + 7 = 8, 2 + 13 = 15, 3 + 17 = 20,
    // 4 + 19 = 23 and 5 + 19 = 24. Hearts may grow past the 7 of the start.
    for (const Round& round :
         {Round{8, 6, 13}, Round{15, 4, 17}, Round{20, 2, 19}, Round{23, 0, 19}, Round{24, 0, 19}}) {
        EXPECT_EQ(runtime.PointsForCrackedCode(), round.points);
        // The points are taken before codesSolved goes up and before the extra hearts are added.
        // In another order the first code would already count as number 2 or be paid for 13
        // hearts.
        runtime.points += runtime.PointsForCrackedCode();
        ++runtime.codesSolved;
        const int extra = runtime.TakeExtraHearts();
        EXPECT_EQ(extra, round.extraHearts);
        runtime.EarnAttempts(extra, -1);
        EXPECT_EQ(runtime.GetAttemptsLeft(), round.heartsAfter);
    }
    EXPECT_EQ(runtime.points, 8 + 15 + 20 + 23 + 24);
}

TEST(BagCodeTest, HistoryKeepsWrongAttemptsNewestFirstUntilACodeIsCracked) {
    DrivingBagRuntimeData runtime(nullptr);
    for (const char* colour : {"red", "blue"}) {
        BagCodeSnapshot snapshot;
        snapshot.code = Code({colour});
        runtime.AddToHistory(snapshot, false);
    }
    ASSERT_EQ(runtime.history.size(), 2u);
    EXPECT_EQ(runtime.history.front().code.front().colour, "blue");
    // A cracked code empties the history and isn't stored itself, so the old attempts don't mix
    // with those for the next code.
    runtime.AddToHistory(BagCodeSnapshot{}, true);
    EXPECT_TRUE(runtime.history.empty());
}

// Opens the bag scene with generated pictures and offers the steps of a round as helpers. The
// pictures must exist before a scene is created, and tests change state before they open it.
class BagSceneTest : public DetectiveDrivingTest {
protected:
    void SetUp() override {
        DetectiveDrivingTest::SetUp();
        for (const char* colour : {"red", "blue", "yellow", "green", "lila"}) {
            writeImage(std::string("bag_") + colour + ".png", 60, 65);
        }
        for (const char* slot :
             {DragBagsViewController::kEmptySlotImage, DragBagsViewController::kGreenSlotImage,
              DragBagsViewController::kOrangeSlotImage, DragBagsViewController::kRedSlotImage}) {
            writeImage(slot, 50, 55);
        }
        writeImage(DragBagsViewController::kBackgroundImage, 700, 500);
        writeImage("btn_code_normal.png", 100, 100);
        writeImage("btn_code_selected.png", 100, 100);
        // Two slots keep the codes short. Tests that need particular colours overwrite the drawn
        // code in the runtime data.
        state.codeSlots = 2;
    }

    DrivingBagScene* OpenAndCloseTheIntroduction(int mode) {
        // The mode has to be set before the scene is created. Mode 0 plays the story, mode 1 a
        // single game.
        Play(mode);
        DrivingBagScene* scene = Open<DrivingBagScene>(&state);
        scene->CustomCallbackCall();
        step();
        return scene;
    }

    // Confirms every text the scene shows.
    static void CloseTexts(DrivingBagScene* scene) {
        // The limit of 5 rounds keeps the test from hanging if a text never leaves the queue.
        for (int i = 0; i < 5 && scene->GetDisplayTextImageViewController()->GetQueuedTextCount() > 0; ++i) {
            scene->GetDisplayTextImageViewController()->displayNext();
            step();
        }
    }

    // Stops at the station and opens the safe.
    static DrivingBag_DragBags_Condition* LoadBagsAt(DrivingBagScene* scene, char station) {
        // Open texts are confirmed first, and again after the arrival, because the game may show
        // new ones there. The loco stands still, so the report counts as a stop. The result is
        // null if the safe didn't become the current condition, for example when the same station
        // is reported twice in a row.
        CloseTexts(scene);
        Report(station, true);
        step(2);
        CloseTexts(scene);
        step();
        return dynamic_cast<DrivingBag_DragBags_Condition*>(scene->GetCurrentCondition());
    }

    static void EnterCode(DrivingBag_DragBags_Condition* safe, const std::vector<BagData>& code,
                          bool correct) {
        // Skips the dragging and hands the result straight to the condition. The flag decides and
        // the code isn't compared, so tests can pass the right code as a wrong attempt.
        safe->EnteredCodeCorrectly(correct, {}, code);
        step();
    }

    DrivingBagStateData state;
};

TEST_F(BagSceneTest, StoryPlaysTheEasyBagsAndCountsTheCodesStillToCrack) {
    // The story replaces this bag with the 7 bags of the easiest set but keeps the number of codes
    // to solve.
    state.availableBags = {{"green", 9}};
    state.codesToSolve = 3;
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(0);
    EXPECT_EQ(state.GetBagCount(), 7);
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->codesToSolve, 3);
    EXPECT_EQ(runtime->GetAttemptsLeft(), 7);
    EXPECT_EQ(runtime->code.size(), 2u);

    DrivingBag_DragBags_Condition* safe = LoadBagsAt(scene, 'A');
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->IsPopupOpened());
    EXPECT_TRUE(scene->isGamePaused());
    EnterCode(safe, runtime->code, true);
    EXPECT_EQ(runtime->codesSolved, 1);
    // 1 point for the first code plus 7 for the hearts left. With 3 codes to solve, the text then
    // asks for 2 more.
    EXPECT_EQ(runtime->points, 8);
    ASSERT_GE(scene->GetDisplayTextImageViewController()->GetQueuedTextCount(), 1u);
    EXPECT_EQ(scene->GetDisplayTextImageViewController()->GetTextLabel()->getString(), "Crack 2 more codes.");
    EXPECT_NE(dynamic_cast<DrivingBag_DriveToAnyTrigger_Condition*>(scene->GetCurrentCondition()), nullptr);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended);
}

TEST_F(BagSceneTest, StoryIsWonByTheLastCodeAndNeverLostByHearts) {
    state.codesToSolve = 1;
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(0);
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    // In a single game a wrong code with one heart left would end the game. The story goes on, so
    // the second safe can still win it.
    runtime->SetAttemptsLeft(1);
    EnterCode(LoadBagsAt(scene, 'A'), runtime->code, false);
    step(2);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended);
    // The second load uses another station, because A was the last one and wouldn't open the safe
    // again.
    EnterCode(LoadBagsAt(scene, 'B'), runtime->code, true);
    step();
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().won);
}

TEST_F(BagSceneTest, TheStationOfTheLastLoadDoesNotCountAgain) {
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(0);
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    EnterCode(LoadBagsAt(scene, 'B'), runtime->code, false);
    EXPECT_EQ(scene->GetLastRailroadTriggerPosition(), RailroadTriggerPositionB);
    CloseTexts(scene);
    // The station is left and reached again, so the second report is a real change. It still must
    // not start a stop, since B was the station of the last load.
    Report('B', false);
    Report('B', true);
    step(3);
    auto* drive = dynamic_cast<DrivingBag_DriveToAnyTrigger_Condition*>(scene->GetCurrentCondition());
    ASSERT_NE(drive, nullptr);
    EXPECT_FALSE(drive->IsInStopPhase());
    Report('C', true);
    EXPECT_TRUE(drive->IsInStopPhase());
}

TEST_F(BagSceneTest, RollingOverAStationWithoutStoppingInTimeOpensNoSafe) {
    state.precision = 1.0f;
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(0);
    CloseTexts(scene);
    scene->GetSpeedController()->SetLeverValue(1.0f);
    step(120);
    // The loco must really be moving here. If it stood still, the report would count as a stop and
    // the safe would open.
    ASSERT_GT(scene->GetLocoDataProcessor()->getKmh(false), 0);
    Report('C', true);
    auto* drive = dynamic_cast<DrivingBag_DriveToAnyTrigger_Condition*>(scene->GetCurrentCondition());
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(drive->IsInStopPhase());
    // With a precision of 1 the time for stopping runs out within these 70 steps, and the station
    // is given up.
    step(70);
    EXPECT_FALSE(drive->IsInStopPhase());
    scene->GetSpeedController()->SetLeverValue(-1.0f);
    step(300);
    EXPECT_EQ(scene->GetLocoDataProcessor()->getKmh(false), 0);
    // The loco has come to a halt by now, but too late: the drive is still the current condition
    // and no safe has opened.
    EXPECT_EQ(scene->GetCurrentCondition(), drive);
    // The same station again does not count either: another one must be reached.
    Report('C', false);
    Report('C', true);
    EXPECT_FALSE(drive->IsInStopPhase());
}

TEST_F(BagSceneTest, AWrongCodeWithTheLastHeartLosesAGameInTheNextFrame) {
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(1);
    // The computer drive to the start is skipped here.
    scene->PopFromConditionQueue();
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    ASSERT_NE(runtime, nullptr);
    runtime->SetAttemptsLeft(1);
    // The single step inside EnterCode is enough for the game to notice that the last heart is
    // gone and end itself.
    EnterCode(LoadBagsAt(scene, 'A'), runtime->code, false);
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().won);
    EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, "No more hearts");
}

TEST_F(BagSceneTest, GameTellsThePointsOfACrackedCode) {
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(1);
    scene->PopFromConditionQueue();
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    EnterCode(LoadBagsAt(scene, 'A'), runtime->code, true);
    EXPECT_EQ(runtime->points, 8);
    // 7 hearts plus the 6 extra ones for the first code. They are added after the points, which
    // still count 7 hearts.
    EXPECT_EQ(runtime->GetAttemptsLeft(), 13);
    EXPECT_EQ(scene->GetDisplayTextImageViewController()->GetTextLabel()->getString(),
              "Code cracked!\n1 point for cracking code 1\n7 points for hearts left\n8 points in total\n"
              "You get 6 hearts");
    // A wrong code right after: a heart less, the attempt in the history.
    EnterCode(LoadBagsAt(scene, 'B'), runtime->code, false);
    EXPECT_EQ(runtime->GetAttemptsLeft(), 12);
    EXPECT_EQ(runtime->history.size(), 1u);
}

TEST_F(BagSceneTest, ScoreLinesInGerman) {
    UseLanguage(engine::LanguageType::German);
    struct Case {
        int solved, hearts, bonus;
        const char* text;
    };
    // The code's number is solved + 1 and the total adds the hearts, so 1 solved and 1 heart give
    // 2 + 1 = 3. The hearts announced are one less than bonus: 7 gives 6, 2 gives 1, and for 1 the
    // line is left out. One point takes the singular, 0 and 2 the plural.
    const Case cases[] = {
        {0, 7, 7,
         "Code geknackt!\n1 Punkt für das Knacken von Code 1\n7 Punkte für übrige Herzen\n8 Punkte "
         "insgesamt\n"
         "Du erhälst 6 Herzen"},
        {1, 1, 1,
         "Code geknackt!\n2 Punkte für das Knacken von Code 2\n1 Punkt für übrige Herzen\n3 Punkte "
         "insgesamt"},
        {0, 0, 2,
         "Code geknackt!\n1 Punkt für das Knacken von Code 1\n0 Punkte für übrige Herzen\n1 Punkt insgesamt\n"
         "Du erhälst 1 Herzen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrivingBagScene::ScoreText(c.solved, c.hearts, c.bonus), c.text);
    }
}

TEST_F(BagSceneTest, SafeTakesDraggedBagsChecksThemAndReportsOnTheSecondPress) {
    DrivingBagScene* scene = OpenAndCloseTheIntroduction(0);
    DrivingBagRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    // Replaces the random code before the safe opens, so the lights for the bags dragged below are
    // known.
    runtime->code = Code({"red", "blue"});
    ASSERT_NE(LoadBagsAt(scene, 'A'), nullptr);
    DragBagsViewController* safe = scene->GetDragBagsViewController();
    ASSERT_NE(safe, nullptr);
    ASSERT_TRUE(safe->isVisible());
    step(90); // the bags and slots grow in
    const auto centre = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    };
    // Picks up the bag of that colour from the row and drops it on the middle of the slot as one
    // touch. The steps afterwards let the bag settle before the next drag.
    const auto drag = [&](const std::string& colour, std::size_t slot) {
        for (const auto& [sprite, bag] : safe->GetRowBags()) {
            if (bag.colour == colour) {
                director()->getEventDispatcher()->dispatchTouchBegan(0, centre(sprite));
            }
        }
        const engine::Vec2 to = centre(safe->GetItems()[slot].slotSprite);
        director()->getEventDispatcher()->dispatchTouchMoved(0, to);
        director()->getEventDispatcher()->dispatchTouchEnded(0, to);
        step(20);
    };
    // The visibility is read from the button's parent, since that is what the safe shows and
    // hides.
    const auto buttonShows = [&] { return safe->GetConfirmButton()->getParent()->isVisible(); };
    EXPECT_NE(safe->GetHint(), nullptr);
    // The first bag dropped removes the hint. One slot is still empty, so the button stays hidden.
    drag("yellow", 0);
    EXPECT_EQ(safe->GetHint(), nullptr);
    EXPECT_FALSE(buttonShows());
    drag("blue", 1);
    drag("blue", 0); // replaces the yellow bag
    ASSERT_TRUE(buttonShows());
    ASSERT_TRUE(safe->GetItems()[0].HasBag());
    EXPECT_EQ(safe->GetItems()[0].bagData->colour, "blue");

    // The first press compares but doesn't report. Blue in slot 0 is orange, because the code has
    // it in slot 1, and blue in slot 1 is green.
    safe->OKButtonPressed();
    EXPECT_TRUE(safe->IsChecked());
    EXPECT_FALSE(safe->IsCorrect());
    EXPECT_EQ(safe->GetItems()[0].backgroundImageName, DragBagsViewController::kOrangeSlotImage);
    EXPECT_EQ(safe->GetItems()[1].backgroundImageName, DragBagsViewController::kGreenSlotImage);
    // Checked: the bags stay as they are.
    drag("red", 0);
    EXPECT_EQ(safe->GetItems()[0].bagData->colour, "blue");

    // The second press hands the result over and closes the safe. The wrong code costs one of the
    // 7 hearts and goes into the history together with its lights, which the history view shows as
    // one row.
    safe->OKButtonPressed();
    step(6);
    EXPECT_FALSE(safe->isVisible());
    EXPECT_EQ(runtime->GetAttemptsLeft(), 6);
    ASSERT_EQ(runtime->history.size(), 1u);
    EXPECT_EQ(runtime->history.front().items[1].backgroundImageName, DragBagsViewController::kGreenSlotImage);
    EXPECT_EQ(scene->GetHistoryViewController()->GetRowCount(), 1u);
}

} // namespace
