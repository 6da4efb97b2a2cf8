/*
 * Plays the deduction scene as a whole, from a prepared level through the countdown to stations,
 * questions, accusations and the valuation. A test first chooses a story or a game, then opens the
 * scene, lets the loco stop at an action point and presses the buttons of the station view
 * directly. Hearts, notes and the last driving result show what each press caused. The puzzle is
 * generated from the level state when the scene is opened, so changes to that state have to come
 * before. The merging of notes is tested at the end without any scene.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/cab/DrivingBaseScene.h"
#include "driving/widgets/LifeViewController.h"
#include "engine/render/Label.h"
#include "games/detective/deduction/CluedoStationViewController.h"
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"
#include "games/detective/deduction/DrivingCluedoScene.h"
#include "games/detective/deduction/DrivingCluedoStateData.h"
#include "games/detective/deduction/DrivingCluedo_ValuationScreen.h"
#include "games/detective/deduction/NoteViewController.h"
#include "link/DetectorData.h"
#include "menus/frame/PopupController.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Indexed directly with a RailroadTriggerPosition, so the order must be that of A to E, and None
// must not be used as an index.
const char* const kTriggers[] = {"NotificationRailroadTriggerAChanged", "NotificationRailroadTriggerBChanged",
                                 "NotificationRailroadTriggerCChanged", "NotificationRailroadTriggerDChanged",
                                 "NotificationRailroadTriggerEChanged"};

// A deduction level of five names with Max fixed at C, in a story or a game.
class DrivingCluedoSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        // The texts of the answers the tests read back (the table may have been made before the
        // fixtures' folder was the asset root).
        Localization::Instance()->LoadFile("localization.xml");
        // The folder with the pictures written below comes first, followed by the shared pictures
        // of the driving tests.
        engine::FileUtils::getInstance().setSearchPaths(
            {folder().path() + "images", std::string(RAILPLAY_TEST_DATA) + "/../../driving/data/images"});
        for (const char* picture :
             {"UserIcon.png", "HouseIcon.png", "cluedo_indicator.png", "cluedo_indicator_big.png",
              "btn_transparent_normal.png", "btn_questionmark_normal.png", "btn_questionmark_selected.png",
              "btn_exclamationMark_normal.png", "btn_exclamationMark_selected.png", "bubble.png",
              "Notepad.png", "Notepad2.png", "railroad_layout_3.png", "cluedo_background_icon.png"}) {
            // The pictures only have to exist and load; their content plays no part in the tests.
            writeImage(picture, 100, 80);
        }
        m_level = addLevel(1, "driveCluedo");
        state().solutionName = "Max";
        state().solutionTrigger = RailroadTriggerPositionC;
        state().hearts = 4;
        state().selectedLocoType = static_cast<LocoType>(0);
        for (const char* name : {"Paul", "Lena", "Max", "Mia", "Ben"}) {
            state().nameList.push_back(std::make_shared<CluedoNameData>(name, false));
        }
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
    }

    // The cast is unchecked and relies on the level having been added as "driveCluedo", whose
    // state is of this type.
    DrivingCluedoStateData& state() { return static_cast<DrivingCluedoStateData&>(*m_level->state); }

    DrivingCluedoScene* open() {
        // Must run before the scene is created, because the scene works on the puzzle held by this
        // state.
        state().GenerateInTaskScene(GOD::Instance()->GetDifficulty(), 0);
        DrivingCluedoScene* scene = DrivingCluedoScene::create(m_level->state.get(), m_level);
        EXPECT_NE(scene, nullptr);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(scene);
        director()->replaceScene(holder);
        // The countdown, then the stop step.
        step(6 * 60);
        return scene;
    }

    // The loco arrives at the action point and stands there.
    void stopAt(RailroadTriggerPosition position) {
        reportTrigger(kTriggers[position], true);
        // The arrival is announced both as a trigger notification and as a detector report. The
        // report is owned by this function and handed on as a plain pointer, so it stays alive
        // through the two steps below.
        DetectorData::Owned report = DetectorData::create();
        report->SetPosition(position);
        report->SetOccupied(true);
        GOD::Instance()->DetectorNotification(report.get());
        step(2);
    }

    // Finds the first witness at the station who is Max, or the first who is not, depending on the
    // flag; null if there is none. The pointer leads into the scene's own puzzle, so a test sees
    // the marks set by asking or accusing. The name must match the solution fixed in SetUp.
    CluedoStatementData* witness(DrivingCluedoScene* scene, RailroadTriggerPosition position, bool culprit) {
        for (CluedoStatementData& slot : scene->GetCluedoLevelData()->GetContainer(position)->statements) {
            if ((slot.name->name == "Max") == culprit) {
                return &slot;
            }
        }
        return nullptr;
    }

    LevelData* m_level = nullptr;
};

TEST_F(DrivingCluedoSceneTest, StoryStartsWithTheLevelsHeartsAndEmptyNotesAndOpensTheStationOnStopping) {
    play(0);
    DrivingCluedoScene* scene = open();
    EXPECT_EQ(scene->GetHeartsLeft(), 4);
    EXPECT_FALSE(scene->IsStationVisible());
    ASSERT_NE(scene->GetNoteView(), nullptr);
    EXPECT_EQ(scene->GetNoteView()->GetPage(), NoteViewController::SuspectedPage);
    stopAt(RailroadTriggerPositionB);
    ASSERT_TRUE(scene->IsStationVisible());
    // Compares addresses: the view has to work on the scene's container and not on a copy, or the
    // marks on the witnesses would be lost to the puzzle.
    EXPECT_EQ(scene->GetStationView()->GetContainer(),
              scene->GetCluedoLevelData()->GetContainer(RailroadTriggerPositionB));
    EXPECT_TRUE(GOD::Instance()->inputBlocked) << "the lever rests while the witnesses are shown";
}

TEST_F(DrivingCluedoSceneTest, AStoryLevelWithoutHeartsGetsThoseOfItsDifficultyOrOfEasy) {
    // Difficulty 2 gives 15 hearts, and the unset difficulty -1 falls back to the 9 of easy.
    for (const auto& [difficulty, hearts] : {std::pair{2, 15}, {-1, 9}}) {
        // A negative number means that the level sets no hearts of its own, so the 4 from SetUp
        // must be overwritten.
        state().hearts = -1;
        state().difficulty = difficulty;
        play(0);
        EXPECT_EQ(open()->GetHeartsLeft(), hearts) << difficulty;
    }
}

TEST_F(DrivingCluedoSceneTest, AskingCostsAHeartShowsTheAnswerAndNotesIt) {
    play(0);
    DrivingCluedoScene* scene = open();
    stopAt(RailroadTriggerPositionA);
    CluedoStationViewController* station = scene->GetStationView();
    CluedoStatementData* slot = &station->GetContainer()->statements[0];
    station->SetCluedoStatementData(slot);
    station->QuestionMarkPressed();
    // The second press on a witness already asked must change nothing: the hearts go from 4 to 3
    // and not to 2, and there is one note.
    station->QuestionMarkPressed();
    EXPECT_EQ(scene->GetHeartsLeft(), 3) << "one question, one heart";
    EXPECT_TRUE(slot->asked);
    EXPECT_FALSE(slot->identified);
    const DrivingCluedoRuntimeData* runtime = scene->GetCurrentPlayersRuntimeData();
    ASSERT_EQ(runtime->notes.size(), 1u);
    EXPECT_EQ(runtime->notes[0].kind, NoteData::Statement);
    EXPECT_EQ(runtime->notes[0].text, slot->statement);
    step(2);
    ASSERT_NE(find("bubble_text"), nullptr);
    // The bubble may put more words around the statement, so the test searches for it instead of
    // comparing the whole text.
    EXPECT_NE(static_cast<engine::Label*>(find("bubble_text"))->getString().find(slot->statement),
              std::string::npos);
    // Closes the station. The steps after it give the view time to disappear and the notes time to
    // open, now on the page with the new answer.
    station->CustomCallbackCall();
    step(40);
    EXPECT_FALSE(scene->IsStationVisible());
    EXPECT_TRUE(scene->GetNoteView()->IsShown());
    EXPECT_EQ(scene->GetNoteView()->GetPage(), NoteViewController::NotesPage);
    EXPECT_EQ(scene->GetNoteView()->GetShownNotes().size(), 1u);
}

TEST_F(DrivingCluedoSceneTest, OnlyTheCulpritAtTheCulpritsStationIsTheRightAccusation) {
    struct Case {
        const char* name;
        RailroadTriggerPosition where;
        bool culprit;
        bool won;
        // Each case starts with 4 hearts. The right accusation still costs one and leaves 3; a
        // wrong one costs two and leaves 2.
        int heartsLeft;
    };
    const Case cases[] = {
        {"culprit at C", RailroadTriggerPositionC, true, true, 3},
        {"innocent at C", RailroadTriggerPositionC, false, false, 2},
        // Max stands at another station too: accused there, it is the wrong place.
        {"culprit elsewhere", RailroadTriggerPositionNone, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the arrival of the previous case, so that each scene starts without an old
        // detector report.
        GOD::Instance()->ClearLastDetectorData();
        play(0);
        DrivingCluedoScene* scene = open();
        RailroadTriggerPosition where = c.where;
        // None asks for a search: each person has several copies at different points, so Max also
        // stands somewhere other than C. If several stations fit, the last one found is used.
        if (where == RailroadTriggerPositionNone) {
            for (const auto& [position, container] : scene->GetCluedoLevelData()->containers) {
                if (position != RailroadTriggerPositionC &&
                    container.HasName(scene->GetCluedoLevelData()->solutionName.get())) {
                    where = position;
                }
            }
        }
        stopAt(where);
        CluedoStatementData* slot = witness(scene, where, c.culprit);
        ASSERT_NE(slot, nullptr);
        scene->GetStationView()->SetCluedoStatementData(slot);
        scene->GetStationView()->ExklamationMarkPressed();
        EXPECT_TRUE(slot->identified);
        EXPECT_EQ(scene->GetHeartsLeft(), c.heartsLeft);
        // Only the right accusation ends the drive. After a wrong one there are hearts left and
        // the search goes on.
        EXPECT_EQ(DrivingBaseScene::GetLastResult().ended, c.won);
        const auto& notes = scene->GetCurrentPlayersRuntimeData()->notes;
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].kind, NoteData::Accusation);
        // The note has to begin with the accused person followed by a space; what comes after the
        // name is left open.
        EXPECT_EQ(notes[0].text.rfind(slot->name->name + " ", 0), 0u) << notes[0].text;
        step(2);
    }
}

TEST_F(DrivingCluedoSceneTest, TheLastHeartSpentOnAQuestionStillShowsTheAnswer) {
    state().hearts = 1;
    play(0);
    DrivingCluedoScene* scene = open();
    stopAt(RailroadTriggerPositionD);
    scene->GetStationView()->SetCluedoStatementData(&scene->GetStationView()->GetContainer()->statements[1]);
    scene->GetStationView()->QuestionMarkPressed();
    step(2);
    EXPECT_EQ(scene->GetHeartsLeft(), 0);
    // With the hearts at 0 the drive is lost, but the end waits until the station is closed so
    // that the answer already paid for can be read.
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_NE(find("bubble_text"), nullptr);
    scene->GetStationView()->CustomCallbackCall();
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().won);
    EXPECT_EQ(DrivingBaseScene::GetLastResult().reason, L("lost_due_to_no_more_lives"));
    step(2);
}

TEST_F(DrivingCluedoSceneTest, AGameUsesThePlayersHeartsAndStartsWithoutOldNotes) {
    // The player starts with 0 hearts. The 12 expected below come from InitDifficultyValues, and
    // not from the 4 hearts in the level state, which apply to a story.
    std::vector<RuntimeData*> players = playGame(1, 0);
    GOD::Instance()->GetGameSetup()->difficulty = 1;
    auto* runtime = dynamic_cast<DrivingCluedoRuntimeData*>(players[0]);
    ASSERT_NE(runtime, nullptr);
    runtime->InitDifficultyValues(1);
    // A note from an earlier round; opening the scene has to remove it, or it would count as a
    // clue to the new puzzle.
    runtime->notes.push_back(NoteData{NoteData::Statement, "left over", 1});
    DrivingCluedoScene* scene = open();
    EXPECT_EQ(scene->GetCurrentPlayersRuntimeData(), runtime);
    EXPECT_EQ(scene->GetHeartsLeft(), 12);
    EXPECT_TRUE(runtime->notes.empty());
    EXPECT_EQ(scene->GetCluedoLevelData()->GetContainer(RailroadTriggerPositionA)->statements.size(), 3u)
        << "the game's difficulty places three witnesses per station";
}

TEST_F(DrivingCluedoSceneTest, ValuationCountsTheLevelAndTheHeartsLeftAndGivesHeartsBackEarly) {
    struct Case {
        int level;
        int heartsLeft;
        int points;
        int earned;
    };
    // Points are the level plus the hearts left, with negative hearts counted as 0: 1 + 5 = 6, but
    // 9 for level 9 with -1. The hearts given back agree with 9 minus the level and stop at 0: 8
    // at level 1, 5 at level 4 and none from level 9 on.
    for (const Case& c : {Case{1, 5, 6, 8}, Case{4, 0, 4, 5}, Case{9, -1, 9, 0}, Case{12, 2, 14, 0}}) {
        std::vector<RuntimeData*> players = playGame(1, c.heartsLeft);
        GOD::Instance()->GetGameSetup()->difficulty = 0;
        m_level->id = c.level;
        players[0]->level = m_level;
        engine::Scene* screen = DrivingCluedo_ValuationScreen::createScene(m_level, 0.0f, 0.0f);
        auto* valuation = dynamic_cast<DrivingCluedo_ValuationScreen*>(screen->getChildren().front());
        ASSERT_NE(valuation, nullptr);
        EXPECT_EQ(valuation->GetRoundPoints(), c.points) << "level " << c.level;
        EXPECT_EQ(valuation->GetEarnedHearts(), c.earned) << "level " << c.level;
        const std::string text = valuation->GetValuationString();
        // The sentence about new hearts must appear exactly when some were earned, so both its
        // absence and its presence are checked.
        EXPECT_EQ(text.find(L("win_get_new_hearts")) != std::string::npos, c.earned > 0) << text;
        // Ends the game of this case so that the next one starts with fresh players; the language
        // is then selected again for the texts that follow.
        GOD::Instance()->Reset();
        UseLanguage(engine::LanguageType::English);
    }
}

TEST(NoteViewController, EqualNotesMergeAndAccusationsComeFirstThenTheMostHeard) {
    const std::vector<NoteData> notes = {
        {NoteData::Statement, "not Berlin", 1},  {NoteData::Statement, "Max", 1},
        {NoteData::Accusation, "Ben Vienna", 1}, {NoteData::Statement, "Max", 1},
        {NoteData::Accusation, "Max", 1},        {NoteData::Statement, "not Berlin", 1},
        {NoteData::Statement, "Max", 1},
    };
    // Seven notes become four entries, with counts of 1 + 1 + 3 + 2 = 7. "Max" is heard three
    // times and so comes before "not Berlin" with two, although that was noted first. "Max" as an
    // accusation stays apart from "Max" as a statement, because the kind has to match as well as
    // the text.
    const std::vector<NoteData> merged = NoteViewController::PreprocessNotes(notes);
    const struct {
        NoteData::Kind kind;
        const char* text;
        int count;
    } expected[] = {{NoteData::Accusation, "Ben Vienna", 1},
                    {NoteData::Accusation, "Max", 1},
                    {NoteData::Statement, "Max", 3},
                    {NoteData::Statement, "not Berlin", 2}};
    ASSERT_EQ(merged.size(), std::size(expected));
    for (std::size_t i = 0; i < merged.size(); ++i) {
        EXPECT_EQ(merged[i].kind, expected[i].kind) << i;
        EXPECT_EQ(merged[i].text, expected[i].text) << i;
        EXPECT_EQ(merged[i].count, expected[i].count) << i;
    }
}

} // namespace
