/*
 * Checks what comes with and after the reaction tasks: the hearts for a difficulty, the screen
 * that counts up a round, the spoken prompts and the arrival sound. The valuation test builds
 * levels and a player's record, fills the record and runs the real screen on it, then compares
 * points, hearts and text. The prompt tests write empty sound files, start tasks over and over and
 * count which effects were played.
 */
#include "tests/games/reaction/ReactionTest.h"

#include "engine/render/Label.h"
#include "games/park/reaction/DrivingReactionRuntimeData.h"
#include "games/park/reaction/DrivingReactionStateData.h"
#include "games/park/reaction/DrivingReaction_ValuationScreen.h"
#include "menus/frame/PopupController.h"

#include <string>

namespace {

using Target = DrivingReactionCondition::Target;

struct LivesCase {
    GameDifficulty difficulty;
    int lives;
};

class ReactionLives : public testing::TestWithParam<LivesCase> {};

// The hearts come out the same by both ways, from the static function and from a record set up for
// the difficulty.
TEST_P(ReactionLives, FollowTheDifficulty) {
    EXPECT_EQ(DrivingReactionStateData::GetLivesAccordingToDifficultLevel(GetParam().difficulty),
              GetParam().lives);
    DrivingReactionRuntimeData runtime(nullptr);
    runtime.InitDifficultyValues(GetParam().difficulty);
    EXPECT_EQ(runtime.GetAttemptsLeft(), GetParam().lives);
}

// Difficulties 0, 1 and 2 give 5, 4 and 3 hearts. A difficulty of -1 is treated like 0, while 3
// gives no hearts at all.
INSTANTIATE_TEST_SUITE_P(Difficulties, ReactionLives,
                         testing::Values(LivesCase{0, 5}, LivesCase{1, 4}, LivesCase{2, 3}, LivesCase{-1, 5},
                                         LivesCase{3, 0}));

struct ValuationCase {
    const char* name;
    GameDifficulty difficulty;
    int attemptsLeft;
    int taskPoints;
    int earnedHearts;
};

class ReactionValuation : public ReactionTest, public testing::WithParamInterface<ValuationCase> {};

// Level 3 of a reaction game; the player had 7 points before it.
TEST_P(ReactionValuation, CountsTasksAndLevelAndGivesTheLostHeartsBack) {
    const ValuationCase& c = GetParam();
    LevelData* first = addLevel(1, "driveReaction");
    addLevel(2, "driveReaction");
    LevelData* level = addLevel(3, "driveReaction");
    // The levels have to exist before the game starts, since its first state decides which kind of
    // record the player gets.
    RuntimeData* runtime = playGame(1, c.attemptsLeft).front();
    GOD::Instance()->InitDifficulty(c.difficulty);
    // Set after InitDifficulty, so that the case's count is the one the screen finds.
    runtime->SetAttemptsLeft(c.attemptsLeft);
    auto* reaction = dynamic_cast<DrivingReactionRuntimeData*>(runtime);
    ASSERT_NE(reaction, nullptr) << "the game's first state chooses the results record";
    ASSERT_NE(first, nullptr);
    reaction->level = level;
    reaction->points = 7;
    reaction->taskPoints = c.taskPoints;

    director()->runWithScene(DrivingReaction_ValuationScreen::createScene(level));
    step();
    auto* screen = dynamic_cast<DrivingReaction_ValuationScreen*>(find("DrivingWinScene"));
    ASSERT_NE(screen, nullptr);
    // The level adds its number to the task points. In the medium case 9 + 3 = 12 points raise the
    // total from 7 to 19, and the hearts go from 2 back to the 4 of that difficulty. With 4 hearts
    // where the difficulty gives 3, none are added and none taken.
    const int round = c.taskPoints + 3;
    EXPECT_EQ(screen->GetRoundPoints(), round);
    EXPECT_EQ(reaction->points, 7 + round);
    EXPECT_EQ(reaction->GetAttemptsLeft(), c.attemptsLeft + c.earnedHearts);

    // The singular is used for exactly 1, which the easy case reaches with its single task point;
    // 0 takes the plural.
    const auto amount = [](int n) { return std::to_string(n) + " " + L(n == 1 ? "point" : "points"); };
    const std::string expected = L("valuation_part1_you_get") + " " + amount(round) + "!\n \n" +
                                 amount(c.taskPoints) + " " + L("valuation_points_for_tasks") + "\n" +
                                 amount(3) + " " + L("valuation_points_for_level") + " 3\n \n" +
                                 L("valuation_part3_your_total_score_is") + " " + amount(7 + round);
    EXPECT_EQ(screen->GetPopupController()->GetDescriptionLabel()->getString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReactionValuation,
                         testing::Values(ValuationCase{"mediumTwoLivesLost", 1, 2, 9, 2},
                                         ValuationCase{"easyNoneLost", 0, 5, 1, 0},
                                         ValuationCase{"moreThanTheDifficultyGivesEarnsNone", 2, 4, 0, 0}),
                         [](const testing::TestParamInfo<ValuationCase>& info) {
                             return std::string(info.param.name);
                         });

struct PromptCase {
    const char* name;
    bool story;
    int levelId;
    Target task;
    const char* prefix;
    int count;
};

class ReactionPrompts : public ReactionTest, public testing::WithParamInterface<PromptCase> {};

// Every file of the set exists; over many starts each is picked and no other is played.
TEST_P(ReactionPrompts, PickOneOfTheNumberedSet) {
    const PromptCase& c = GetParam();
    for (int k = 0; k < c.count; ++k) {
        folder().write("images/" + std::string(c.prefix) + std::to_string(k) + ".mp3", "");
    }
    LevelData* level = addLevel(c.levelId, "driveReaction");
    // The prompt set depends on both the level and the mode: level 20 uses the set of three only
    // inside a story, and the same level outside it uses the usual four.
    host().state.level = level;
    if (c.story) {
        play(0);
    }
    // For start-off all four weights stay at -1, because two seconds of standing bring that task
    // without a draw.
    const int weights[4] = {c.task == DrivingReactionCondition::ReachTrigger ? 19 : -1,
                            c.task == DrivingReactionCondition::FullBreak ? 19 : -1,
                            c.task == DrivingReactionCondition::Buttons ? 19 : -1,
                            c.task == DrivingReactionCondition::MaximumSpeed ? 19 : -1};
    onlyTasks(weights[0], weights[1], weights[2], weights[3]);
    for (int trial = 0; trial < 40; ++trial) {
        enter();
        if (c.task == DrivingReactionCondition::DriveFurther) {
            host().speed = 0;
            run(2.0f);
        } else {
            condition().UpdateCondition(1.0f);
        }
        ASSERT_TRUE(condition().IsTaskActive(c.task));
    }
    int played = 0;
    for (int k = 0; k < c.count; ++k) {
        const int times = playedEffects(std::string(c.prefix) + std::to_string(k) + ".mp3");
        EXPECT_GT(times, 0) << c.prefix << k;
        played += times;
    }
    // Each of the 40 trials starts one task and so plays one prompt. A sum of exactly 40 shows
    // that none was silent and none came from outside the set.
    EXPECT_EQ(played, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ReactionPrompts,
    testing::Values(
        PromptCase{"fullStop", false, 3, DrivingReactionCondition::FullBreak, "p_stop1.", 4},
        PromptCase{"fullStopOnStoryLevel20", true, 20, DrivingReactionCondition::FullBreak, "m_stop1.", 3},
        PromptCase{"level20OutsideTheStories", false, 20, DrivingReactionCondition::FullBreak, "p_stop1.", 4},
        PromptCase{"topSpeedOnStoryLevel20", true, 20, DrivingReactionCondition::MaximumSpeed, "m_hoechstg1.",
                   3},
        PromptCase{"button", true, 3, DrivingReactionCondition::Buttons, "p_sschalter1.", 4},
        PromptCase{"startOffOnStoryLevel20", true, 20, DrivingReactionCondition::DriveFurther, "m_weiter1.",
                   3}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// Only the entrance, target 0, has prompt files here. The other stations must start their task
// silently, so the prompts played have to match the number of times the entrance was drawn.
TEST_F(ReactionTest, StationPromptsNameTheTargetAndAMissingPromptStillStartsTheTask) {
    folder().write("images/p_eingang1.0.mp3", "");
    folder().write("images/p_eingang1.1.mp3", "");
    onlyTasks(19, -1, -1, -1);
    int entrance = 0;
    for (int trial = 0; trial < 30; ++trial) {
        enter();
        condition().UpdateCondition(1.0f);
        ASSERT_TRUE(condition().IsTaskActive(DrivingReactionCondition::ReachTrigger))
            << "started without its prompt file";
        entrance += condition().GetTargetStation() == 0 ? 1 : 0;
    }
    // Without at least one draw of the entrance, the comparison below would hold with nothing
    // played.
    ASSERT_GT(entrance, 0);
    EXPECT_EQ(playedEffects("p_eingang1.0.mp3") + playedEffects("p_eingang1.1.mp3"), entrance)
        << "only the entrance's prompts exist here";
}

// The sound needs both the right station and a free report before it. The other station is silent,
// the target after a free report dings once, and the target after an occupied report leaves the
// count at 1.
TEST_F(ReactionTest, ArrivingAtTheTargetDingsUnlessTheLastReportWasAlreadyOccupied) {
    onlyTasks(19, -1, -1, -1);
    enter();
    condition().UpdateCondition(1.0f);
    const auto target = static_cast<RailroadTriggerPosition>(condition().GetTargetStation());
    // The remainder keeps the other station among the first three: target 2 gives 0.
    const auto other = static_cast<RailroadTriggerPosition>((target + 1) % 3);
    FakeDrivingHost::KeepAsLastReport(other, false);
    condition().RailroadTriggerChanged(other, true);
    EXPECT_EQ(playedEffects("detector_enter.mp3"), 0) << "not the target";
    condition().RailroadTriggerChanged(target, true);
    EXPECT_EQ(playedEffects("detector_enter.mp3"), 1);
    FakeDrivingHost::KeepAsLastReport(other, true);
    condition().RailroadTriggerChanged(target, true);
    EXPECT_EQ(playedEffects("detector_enter.mp3"), 1);
}

} // namespace
