/*
 * Plays the shell game step without its scene and checks how stops, answers and random draws
 * change the game. Arriving and stopping at a station opens the reveal question, which a test
 * answers by calling the button callback itself. The step then takes its random values from a
 * queue the test has filled, so each outcome is known beforehand. What the step asks, shows, wins
 * or loses is read from a recording game and a fake driving host.
 */
#include "tests/driving/FakeDrivingHost.h"
#include "tests/support/SceneTest.h"

#include "content/Localization.h"
#include "games/detective/shell/DrivingShellCondition.h"
#include "games/detective/shell/ShellGameHost.h"
#include "link/LocoDataProcessor.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shell scene as the step sees it: the questions asked, the texts shown, the win.
class RecordingShellGame : public ShellGameHost {
public:
    // The callback is not kept, because tests press the buttons directly on the step. Titles and
    // texts go into separate lists under the same index.
    void AskShellQuestion(const std::string& title, const std::string& text, CustomCallback*) override {
        questions.push_back(title);
        questionTexts.push_back(text);
        questionOpen = true;
    }
    // Closes the question but keeps it in the lists, so a test can still count what was asked.
    void HideShellQuestion() override { questionOpen = false; }
    void ShowShellText(const std::string& text, CustomCallback*) override { texts.push_back(text); }
    void OpenPackage(bool holdsLoot) override { opened.push_back(holdsLoot); }
    void WinShellGame() override { ++wins; }
    void ReleaseTimerHold() override { timerReleased = true; }

    std::vector<std::string> questions;
    std::vector<std::string> questionTexts;
    std::vector<std::string> texts;
    std::vector<bool> opened; // the packages opened, with the loot or without
    bool questionOpen = false;
    bool timerReleased = false;
    int wins = 0;
};

// Expected texts are looked up by key in the same table the step uses, so most checks hold when
// the wording changes.
std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

class DrivingShellConditionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The search path has to be set before the file is loaded, since LoadFile is given only
        // the bare name.
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(RAILPLAY_TEST_DATA) + "/../../driving/data/images"});
        Localization::Instance()->LoadFile("localization.xml");
        m_host = std::make_unique<FakeDrivingHost>();
        // The time allowed for stopping, in seconds; the late stop test drives on for just over
        // two.
        m_host->state.precision = 2.0f;
        const char* const names[] = {"koeln", "berlin", "muenchen", "salzburg", "wien"};
        for (std::size_t i = 0; i < 5; ++i) {
            // The index is also the number a place draw stands for: 1 is berlin, 3 is salzburg and
            // 4 is wien.
            m_host->story().actionPoints[i]->locaName = names[i];
        }
        m_condition = DrivingShellCondition::create(nullptr, m_host.get(), &game, [this] {
            // Taking from an empty queue is undefined, so a draw too many is noted as a failure
            // and answered with 0, and the step can finish.
            if (draws.empty()) {
                ADD_FAILURE() << "more draws than scripted";
                return 0L;
            }
            const long next = draws.front();
            draws.pop_front();
            return next;
        });
        m_condition->retain();
        m_condition->OnEnterCondition();
    }
    void TearDown() override {
        // The step goes first, as it points to the host. The recording game is a member and
        // outlives both.
        m_condition->release();
        m_host.reset();
        SceneTest::TearDown();
    }

    // Arrives at the station and stops there at once; the reveal question opens.
    void stopAt(RailroadTriggerPosition position) {
        // One update is enough because the loco of the fake host stands still unless a test speeds
        // it up.
        m_host->Report(*m_condition, position, true);
        m_condition->UpdateCondition(kFrame);
    }
    // A draw of c (1 to 99) as the step computes it from the random value.
    void scriptDraw(long c) { draws.push_back(c - 1); }

    RecordingShellGame game;
    std::deque<long> draws;
    std::unique_ptr<FakeDrivingHost> m_host;
    DrivingShellCondition* m_condition = nullptr;
};

TEST_F(DrivingShellConditionTest, EntryStartsTheClockAndAStopInTimeAsksToCheck) {
    EXPECT_TRUE(game.timerReleased);
    stopAt(RailroadTriggerPositionB);
    EXPECT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::RevealQuestion);
    ASSERT_EQ(game.questions, std::vector<std::string>{L("shell_game_reveal_package")});
    EXPECT_EQ(game.questionTexts[0], L("shell_game_check_package"));
    EXPECT_EQ(playedEffects("detector_enter.mp3"), 1);
    EXPECT_EQ(playedEffects("ding.mp3"), 1);
    EXPECT_FALSE(m_host->precisionVisible);
}

TEST_F(DrivingShellConditionTest, StayingAtOrComingBackToTheLastStationAndStoppingLateAskNothing) {
    stopAt(RailroadTriggerPositionB);
    // 99 is the highest draw and lies above the low chances of a drive that has just begun, so the
    // decline brings no text and no second question.
    scriptDraw(99);
    m_condition->CustomCallbackCallButtonPressed(2);
    m_host->Report(*m_condition, RailroadTriggerPositionB, false);
    stopAt(RailroadTriggerPositionB);
    EXPECT_EQ(game.questions.size(), 1u);
    // The loco has to be moving before C is reported; standing still, it would count as stopped on
    // the first update there.
    m_host->processor().speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true, false);
    for (int i = 0; i < 60; ++i) {
        m_condition->UpdateCondition(kFrame);
    }
    m_host->Report(*m_condition, RailroadTriggerPositionC, true);
    // 126 frames are 2.1 seconds at 60 a second, just past the two allowed, so the stop phase has
    // ended without a question.
    for (int i = 0; i < 2 * 60 + 6; ++i) {
        m_condition->UpdateCondition(kFrame);
    }
    EXPECT_FALSE(m_condition->IsInStopPhase());
    EXPECT_FALSE(m_host->precisionVisible);
    EXPECT_EQ(game.questions.size(), 1u);
}

// Button 1 checks the package, button 2 declines. A check compares the draw with the first moves,
// a decline compares it with the three chances. Except where the game is won or a second question
// opens, the first moves then fall by 20.
TEST_F(DrivingShellConditionTest, EachAnswerIsSettledByOneDrawAgainstTheFourNumbers) {
    struct Case {
        const char* name;
        int button;
        // First moves, then the three chances of the syndicate, in the order SetOdds takes them.
        int odds[4];
        long draw;
        bool won;
        // Null means no text at all. An empty string means the text that names a place, which is
        // compared as a whole sentence because the place is filled in.
        const char* textKey;     // the text shown, if any
        const char* questionKey; // a second question asked, if any
        int after[4];
    };
    // A check wins only above the first moves: 81 beats 80, 80 does not. For a decline the draw of
    // 20 is held against the chances. Under the first alone it costs them 3, 2 and 1 (50, 10, 0
    // become 47, 8, -1). Under the second as well it costs 6, 4 and 2 (50, 30, 10 become 44, 26,
    // 8). Under all three the question opens and nothing changes until it is answered. Values may
    // fall below zero.
    const Case cases[] = {
        {"check beats first moves", 1, {80, 0, 0, 0}, 81, true, nullptr, nullptr, {80, 0, 0, 0}},
        {"check at first moves",
         1,
         {80, 0, 0, 0},
         80,
         false,
         "shell_game_syndikat_interaction",
         nullptr,
         {60, 0, 0, 0}},
        {"no draw beats 100",
         1,
         {100, 0, 0, 0},
         99,
         false,
         "shell_game_syndikat_interaction",
         nullptr,
         {80, 0, 0, 0}},
        {"from 0 every check wins", 1, {0, 0, 0, 0}, 1, true, nullptr, nullptr, {0, 0, 0, 0}},
        {"first moves below 20",
         1,
         {10, 0, 0, 0},
         5,
         false,
         "shell_game_syndikat_interaction",
         nullptr,
         {-10, 0, 0, 0}},
        {"decline unseen", 2, {80, 0, 0, 0}, 1, false, nullptr, nullptr, {60, 0, 0, 0}},
        {"decline watched",
         2,
         {80, 50, 10, 0},
         20,
         false,
         "shell_game_syndikat_interaction2",
         nullptr,
         {60, 47, 8, -1}},
        {"decline with a place", 2, {80, 50, 30, 10}, 20, false, "", nullptr, {60, 44, 26, 8}},
        {"decline to the question",
         2,
         {80, 50, 30, 30},
         20,
         false,
         nullptr,
         "shell_game_syndikat_interaction4_title",
         {80, 50, 30, 30}},
    };
    int station = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned over and not replaced by a new object, because the step holds a pointer to this
        // one.
        game = RecordingShellGame();
        // A new station each time: the one before asks nothing again.
        stopAt(static_cast<RailroadTriggerPosition>(station++ % 5));
        ASSERT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::RevealQuestion);
        // Set after the stop and before the answer, so the draw meets exactly these numbers.
        m_condition->SetOdds(c.odds[0], c.odds[1], c.odds[2], c.odds[3]);
        // The station counter has already moved on, so 5 stands for a stop at E, the fifth place.
        // Naming E would then be refused and drawn again, so that round offers 1 instead.
        scriptDraw(c.draw);
        // The place named by the syndicate: a second draw, here E (never the station stopped at).
        draws.push_back(station == 5 ? 1 : 4);
        m_condition->CustomCallbackCallButtonPressed(c.button);
        EXPECT_FALSE(game.questionOpen && c.questionKey == nullptr);
        EXPECT_EQ(game.wins, c.won ? 1 : 0);
        // A check opens the package on the train set, with the loot when it wins; a decline opens none.
        EXPECT_EQ(game.opened, c.button == 1 ? std::vector<bool>{c.won} : std::vector<bool>{});
        if (c.textKey == nullptr) {
            EXPECT_TRUE(game.texts.empty());
        } else {
            ASSERT_EQ(game.texts.size(), 1u);
            const std::string expected = *c.textKey != '\0'
                                             ? L(c.textKey)
                                             : "The gang was seen in Vienna! Will the loot be in Vienna?";
            EXPECT_EQ(game.texts[0], expected);
        }
        if (c.questionKey != nullptr) {
            ASSERT_EQ(game.questions.size(), 2u);
            EXPECT_EQ(game.questions[1], L(c.questionKey));
            // Only the place is looked for, so the rest of the question's wording is free to
            // change.
            EXPECT_NE(game.questionTexts[1].find("Vienna"), std::string::npos) << game.questionTexts[1];
            EXPECT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::SyndicateQuestion);
        } else {
            EXPECT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::NoQuestion);
        }
        // Checked for each case, also where nothing should move, such as a won check or a question
        // still open.
        EXPECT_EQ(m_condition->GetFirstMoves(), c.after[0]);
        for (int which = 1; which <= 3; ++which) {
            EXPECT_EQ(m_condition->GetSyndicateChance(which), c.after[which]) << "chance " << which;
        }
        // Many cases leave the place draw unused. It has to go, or the next case would take it as
        // its first draw.
        draws.clear();
        m_condition->SetOdds(0, 0, 0, 0);
        // Only the last case still has a question open. Answer 2 closes it without a draw; one
        // taken here would be reported, as the queue is empty.
        m_condition->CustomCallbackCallButtonPressed(2);
        draws.clear();
    }
}

TEST_F(DrivingShellConditionTest, TheSyndicatesQuestionLosesOnYesAndIsLuckyOnNo) {
    // The lucky answer has to come first: the list of lost reasons belongs to the host and is not
    // emptied between rounds, so after a loss the check for an empty list would fail.
    for (const int button : {2, 1}) {
        game = RecordingShellGame();
        GOD::Instance()->ClearLastDetectorData();
        stopAt(button == 2 ? RailroadTriggerPositionB : RailroadTriggerPositionC);
        // With all three chances at 99 the draw of 50 lies under each of them, which leads to the
        // syndicate's question. The place draw of 0 is the first station, which is not the one
        // stopped at in either round.
        m_condition->SetOdds(60, 99, 99, 99);
        scriptDraw(50);
        draws.push_back(0);
        m_condition->CustomCallbackCallButtonPressed(2);
        ASSERT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::SyndicateQuestion);
        // The first answer declined the reveal; this one answers the syndicate, where 1 is yes and
        // loses and 2 is no.
        m_condition->CustomCallbackCallButtonPressed(button);
        EXPECT_EQ(m_condition->GetPendingQuestion(), DrivingShellCondition::NoQuestion);
        if (button == 1) {
            EXPECT_EQ(m_host->lostReasons, std::vector<std::string>{L("shell_game_lost_due_syndikat")});
        } else {
            EXPECT_TRUE(m_host->lostReasons.empty());
            EXPECT_EQ(game.texts, std::vector<std::string>{L("shell_game_lucky")});
            // The no costs the first moves the usual 20, and the chances three times 3, 2 and 1:
            // 99 becomes 90, 93 and 96.
            EXPECT_EQ(m_condition->GetFirstMoves(), 40);
            EXPECT_EQ(m_condition->GetSyndicateChance(1), 90);
            EXPECT_EQ(m_condition->GetSyndicateChance(2), 93);
            EXPECT_EQ(m_condition->GetSyndicateChance(3), 96);
        }
    }
}

TEST_F(DrivingShellConditionTest, ThePlaceNamedIsNeverTheStationOfTheLastReport) {
    // An older report of C is put in place first, so the test shows that the stop at D replaces it
    // and that D is the place to avoid.
    FakeDrivingHost::KeepAsLastReport(RailroadTriggerPositionC, true);
    stopAt(RailroadTriggerPositionD);
    // The last report is now D: draws of D are drawn again.
    m_condition->SetOdds(80, 99, 99, 0);
    scriptDraw(50);
    // Place draws are taken round the five stations: 3 is D, and 8 leaves 3, which is D again. All
    // three are refused, and 1 names Berlin. The empty queue at the end proves that each was
    // drawn.
    for (const long place : {3L, 3L, 8L, 1L}) {
        draws.push_back(place);
    }
    m_condition->CustomCallbackCallButtonPressed(2);
    ASSERT_EQ(game.texts.size(), 1u);
    EXPECT_EQ(game.texts[0], "The gang was seen in Berlin! Will the loot be in Berlin?");
    EXPECT_TRUE(draws.empty());
}

TEST_F(DrivingShellConditionTest, TheChancesGrowEveryFiveSecondsOfDriving) {
    // 750 frames are 12.5 seconds at 60 a second, so two full intervals of five seconds have
    // passed. Ending halfway through the third keeps rounding in the summed frame times from
    // tipping the count. The results 6, 4 and 2 are two steps of 3, 2 and 1.
    for (int i = 0; i < 750; ++i) {
        m_condition->UpdateCondition(kFrame);
    }
    EXPECT_EQ(m_condition->GetSyndicateChance(1), 6);
    EXPECT_EQ(m_condition->GetSyndicateChance(2), 4);
    EXPECT_EQ(m_condition->GetSyndicateChance(3), 2);
}

} // namespace
