/*
 * Checks the screen after a won drive: how it scores the round, adds the result to the player's
 * data, ranks the players, awards lives and picks what follows on OK. A test sets up players and
 * levels and then runs the scene, whose set-up already records points and lives. The runtime
 * values therefore have to be in place before the scene is run. Tapping OK moves on to the next
 * player's level, a newly drawn one or the end screen.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/results/DrivingPractice_ValuationScreen.h"
#include "driving/results/ResultCharacters.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/PopupController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ShareCase {
    float share;
    int points;
};

class PointScale : public testing::TestWithParam<ShareCase> {};

// The scale loses a point at each full tenth: a share of 0.45 has passed four tenths and gives 10
// - 4 = 6, while 0.09 still gives 10. From 1.0 on the result stays at 0 and does not turn
// negative, as 3.0 shows.
TEST_P(PointScale, HigherPointsForASmallerShare) {
    EXPECT_EQ(ValuationScreen::PointsForShare(GetParam().share), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Shares, PointScale,
                         testing::Values(ShareCase{0.0f, 10}, ShareCase{0.09f, 10}, ShareCase{0.1f, 9},
                                         ShareCase{0.45f, 6}, ShareCase{0.5f, 5}, ShareCase{0.95f, 1},
                                         ShareCase{1.0f, 0}, ShareCase{3.0f, 0}));

class ValuationScreenTest : public FlowSceneTest {
protected:
    // Level 3 of a game with two targets, 3 s precision each and 60 s driving time.
    LevelData* gameLevel(int targets = 2, float drivingTime = 60.0f) {
        // These two come first so that level 1 has a successor and level 3 is the last of the
        // line; the tests on what follows a round rely on both.
        addLevel(1);
        addLevel(2);
        LevelData* level = addLevel(3);
        for (int i = 0; i < targets; ++i) {
            addTarget(level, RailroadTriggerPositionB);
        }
        level->state->precision = 3.0f;
        level->state->drivingTime = drivingTime;
        return level;
    }

    DrivingPractice_ValuationScreen* showValuation(LevelData* level, float stoppingTime, float timeLeft) {
        director()->runWithScene(DrivingPractice_ValuationScreen::createScene(level, stoppingTime, timeLeft));
        step();
        return dynamic_cast<DrivingPractice_ValuationScreen*>(find("DrivingWinScene"));
    }
};

// One drive and the points it should earn: precisionPoints come from the stopping time as a share
// of the precision allowed over the targets, timePoints from the used share of the driving time.
struct RoundCase {
    const char* name;
    int targets;
    float drivingTime;
    float stoppingTime;
    float timeLeft;
    int precisionPoints;
    int timePoints;
};

class ValuationRound : public ValuationScreenTest, public testing::WithParamInterface<RoundCase> {};

TEST_P(ValuationRound, AddsTheRoundToTheScoreAndTellsItsParts) {
    const RoundCase& c = GetParam();
    RuntimeData* runtime = playGame(1, 3).front();
    LevelData* level = gameLevel(c.targets, c.drivingTime);
    runtime->level = level;
    runtime->points = 7;
    DrivingPractice_ValuationScreen* screen = showValuation(level, c.stoppingTime, c.timeLeft);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPointsPrecision(), c.precisionPoints);
    EXPECT_EQ(screen->GetPointsTime(), c.timePoints);
    // Level 3 is worth 3 points on top of the two parts, so the perfect round earns 3 + 10 + 10 =
    // 23 and raises the 7 earlier points to 30.
    const int round = 3 + c.precisionPoints + c.timePoints;
    EXPECT_EQ(screen->GetRoundPoints(), round);
    EXPECT_EQ(runtime->points, 7 + round) << "recorded once, at set-up";

    // One point takes the singular word, which the oneTimePoint case reaches for both parts.
    const auto amount = [](int n) { return std::to_string(n) + " " + L(n == 1 ? "point" : "points"); };
    const std::string expected = L("valuation_part1_you_get") + amount(round) + "!\n \n" +
                                 amount(c.precisionPoints) + " " + L("valuation_points_for_precision") +
                                 "\n" + amount(c.timePoints) + " " + L("valuation_points_for_time") + "\n" +
                                 amount(3) + " " + L("valuation_points_for_level") + " 3\n \n" +
                                 L("valuation_part3_your_total_score_is") + " " + amount(7 + round);
    PopupController* popup = screen->GetPopupController();
    EXPECT_EQ(popup->GetTitleLabel()->getString(), L("win"));
    EXPECT_EQ(popup->GetDescriptionLabel()->getString(), expected);
    EXPECT_EQ(playedEffects(DrivingWinScene::kApplause), 1);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"win.mp3"}) << "the praise; the points are read";
}

// With two targets at 3 s each, 3 s of stopping time is 3 / 6 = 0.5 and gives 5 points. Without
// targets the divisor is 1, so 0.5 s also gives 5. Having 3 s of 60 left means 57 / 60 = 0.95 used
// and gives 1 point; a driving time of 0 gives no time points.
INSTANTIATE_TEST_SUITE_P(Rounds, ValuationRound,
                         testing::Values(RoundCase{"perfect", 2, 60.0f, 0.0f, 60.0f, 10, 10},
                                         RoundCase{"halfTheStoppingTime", 2, 60.0f, 3.0f, 60.0f, 5, 10},
                                         RoundCase{"noTargetsDividesByOne", 0, 60.0f, 0.5f, 60.0f, 5, 10},
                                         RoundCase{"mostOfTheTimeUsed", 2, 60.0f, 0.0f, 3.0f, 10, 1},
                                         RoundCase{"noDrivingTime", 2, 0.0f, 0.0f, 0.0f, 10, 0},
                                         RoundCase{"oneTimePoint", 1, 10.0f, 2.9f, 0.5f, 1, 1}),
                         [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

TEST_F(ValuationScreenTest, RanksListEveryPlayerBestOnTop) {
    std::vector<RuntimeData*> runtimes = playGame(2, 2);
    LevelData* level = gameLevel();
    runtimes[0]->level = level;
    runtimes[1]->level = level;
    runtimes[1]->points = 40;
    // The park's cheering character at the size of its picture.
    writeImage("Fun Park- Story2 - Character-  Direktor Emote - Win.png", 300, 450);
    showValuation(level, 0.0f, 60.0f);
    // Player 0 scores 23 this round, still below player 1.
    engine::Node* lower = find("rank0");
    engine::Node* upper = find("rank1");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(static_cast<engine::Label*>(lower)->getString(), "23");
    EXPECT_EQ(static_cast<engine::Label*>(upper)->getString(), "40");
    EXPECT_GT(upper->getPositionY(), lower->getPositionY());
    // The list stands clear of the world's characters in the bottom corners.
    int characters = 0;
    for (const engine::Node* child : lower->getParent()->getChildren()) {
        if (child->getLocalZOrder() != ResultCharacters::kZ) {
            continue;
        }
        SCOPED_TRACE(child->getName());
        ++characters;
        EXPECT_FALSE(lower->getBoundingBox().intersectsRect(child->getBoundingBox()));
        EXPECT_FALSE(upper->getBoundingBox().intersectsRect(child->getBoundingBox()));
    }
    // Without this count the overlap checks above would pass when no character was shown.
    EXPECT_EQ(characters, 1);
}

TEST_F(ValuationScreenTest, OkStartsTheNextPlayersNextLevel) {
    std::vector<RuntimeData*> runtimes = playGame(2, 2);
    LevelData* level = gameLevel();
    LevelData* first = story().levels.front().get();
    runtimes[0]->level = first;
    runtimes[1]->level = level;
    recordTaskScenes();
    showValuation(first, 0.0f, 60.0f);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    // Player 0 moves on to level 2 although the turn passes to player 1, whose level 3 is the one
    // that opens.
    EXPECT_EQ(runtimes[0]->level, first->nextLevel);
    EXPECT_EQ(GOD::Instance()->GetCurrentPlayerIndex(), 1);
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_EQ(m_taskOpened.front(), level);
}

TEST_F(ValuationScreenTest, ARoundDrawnAfterTheLinesLastLevelBelongsToTheGameNotTheLine) {
    RuntimeData* runtime = playGame(1, 2).front();
    LevelData* last = gameLevel();
    runtime->level = last;
    recordTaskScenes();
    showValuation(last, 0.0f, 60.0f);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    ASSERT_EQ(m_taskOpened.size(), 1u);
    // The line stops at level 3, so a level with id 4 has to be a drawn one, and the player's
    // runtime must point at it.
    LevelData* drawn = m_taskOpened.front();
    EXPECT_EQ(drawn->id, 4);
    EXPECT_EQ(runtime->level, drawn);
    // The line is as it was read: the next game starts from its own levels and draws anew.
    EXPECT_EQ(story().levels.size(), 3u);
    EXPECT_EQ(last->nextLevel, nullptr);
    EXPECT_EQ(story().levels.back().get(), last);
}

TEST_F(ValuationScreenTest, AGameWithoutAFurtherLevelEnds) {
    RuntimeData* runtime = playGame(1, 2).front();
    // A lone driveFree level has no successor and none is drawn for it, unlike the last level in
    // the test above.
    LevelData* level = addLevel(1, "driveFree");
    runtime->level = level;
    showValuation(level, 0.0f, 60.0f);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    EXPECT_NE(find("DrivingPractice_EndValuationScreen"), nullptr);
}

TEST_F(ValuationScreenTest, APlayerWithoutAttemptsEndsTheGameAfterTheRound) {
    RuntimeData* runtime = playGame(1, 0).front();
    gameLevel();
    // The first level has a successor, so the game ends here for want of attempts and not for want
    // of levels.
    LevelData* first = story().levels.front().get();
    runtime->level = first;
    recordTaskScenes();
    showValuation(first, 0.0f, 60.0f);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    EXPECT_NE(find("DrivingPractice_EndValuationScreen"), nullptr);
    EXPECT_TRUE(m_taskOpened.empty());
}

// A game whose round earns a set number of lives.
class HeartsValuation : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, int hearts) {
        // createScreen builds the screen itself, so the number is handed over in a static. It is
        // set first so that set-up can already read it through GetEarnedHearts.
        s_hearts = hearts;
        return createScreen<HeartsValuation>(level, 0.0f, 0.0f);
    }
    using ValuationScreen::ValuationScreen;
    int GetEarnedHearts() override { return s_hearts; }

private:
    static inline int s_hearts = 0;
};

struct HeartsCase {
    int earned;
    int attemptsAfter;
    size_t pictures;
};

class EarnedHearts : public ValuationScreenTest, public testing::WithParamInterface<HeartsCase> {};

TEST_P(EarnedHearts, TheRoundsLivesAreAddedAndShown) {
    RuntimeData* runtime = playGame(1, 2).front();
    writeImage(ValuationScreen::kBigHeartImage, 40, 30);
    LevelData* level = gameLevel();
    runtime->level = level;
    director()->runWithScene(HeartsValuation::createScene(level, GetParam().earned));
    step();
    EXPECT_EQ(runtime->GetAttemptsLeft(), GetParam().attemptsAfter);
    engine::Node* hearts = find("earnedHearts");
    // A missing node counts as no pictures, which suits the cases that earn nothing; with 2 lives
    // earned it fails here.
    EXPECT_EQ(hearts != nullptr ? hearts->getChildrenCount() : 0u, GetParam().pictures);
    if (hearts == nullptr) {
        return;
    }
    // In a row of their own inside the message, centred below the text and clear of the OK.
    const PopupController* popup =
        dynamic_cast<Menu_BaseScene*>(find("DrivingWinScene"))->GetPopupController();
    const engine::Rect box = popup->getBoundingBox();
    const engine::Label* text = popup->GetDescriptionLabel();
    // The text is taken to fill its label from the top, so its lower edge lies at label height
    // minus text height: a label 200 high with 120 of text ends at 80.
    const float textBottom = text->convertToWorldSpace(engine::Vec2(0.0f, text->getContentSize().height -
                                                                              text->getTextSize().height))
                                 .y;
    const engine::Node* ok = popup->GetOKMenu()->getChildren().front();
    const float okTop = ok->convertToWorldSpace(engine::Vec2(0.0f, ok->getContentSize().height)).y;
    // The bounds start swapped, left at the right edge and right at the left edge, so the first
    // heart inside the box replaces both.
    float left = box.getMaxX();
    float right = box.getMinX();
    for (const engine::Node* heart : hearts->getChildren()) {
        const engine::Vec2 low = heart->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = heart->convertToWorldSpace(
            engine::Vec2(heart->getContentSize().width, heart->getContentSize().height));
        EXPECT_GE(low.y, okTop);
        EXPECT_LE(high.y, textBottom);
        EXPECT_TRUE(box.containsPoint(low) && box.containsPoint(high));
        left = std::min(left, low.x);
        right = std::max(right, high.x);
    }
    EXPECT_NEAR((left + right) / 2.0f, box.getMidX(), 0.5f);
}

// Two lives raise 2 attempts to 4; a negative number takes none away and shows no picture, so -3
// ends like 0.
INSTANTIATE_TEST_SUITE_P(Lives, EarnedHearts,
                         testing::Values(HeartsCase{2, 4, 2}, HeartsCase{0, 2, 0}, HeartsCase{-3, 2, 0}));

} // namespace
