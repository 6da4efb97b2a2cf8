/*
 * Drives LevelData's flow through small lines built in code and checks which scenes it asks for,
 * and in which order. Each test appends levels to a StoryData, calls StartLevel() or
 * GoToNextState() with the step that has just ended, and compares the recorded texts. The scenes
 * come from handlers registered at the SceneRouter, which write into the fixture's list instead of
 * building anything. Some tests also read the save point and unlock values kept in UserDefault.
 * The fixture starts in mode 0, where a loco has to be chosen before the task; a test for games
 * switches to mode 1.
 */
#include "content/LevelData.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"

#include "tests/support/GameStateTest.h"

#include <string>
#include <vector>

namespace {

// Builds small lines in code and records every scene the level flow asks for.
class LevelFlowTest : public GameStateTest {
protected:
    // The base set-up runs first, because signing in a player and using GOD rely on the state it
    // prepares. The line is announced to GOD while it is still without levels of the test;
    // AddLevel() appends them later to the same object. GOD gets a plain pointer, and the fixture
    // stays the owner.
    void SetUp() override {
        GameStateTest::SetUp();
        m_player = SignInNewPlayer("Ada");
        m_line = std::make_unique<StoryData>("stories/detective.xml");
        GOD::Instance()->InitStoryData(m_line.get());
        GOD::Instance()->GetGameSetup()->mode = 0;
        SceneRouter* router = SceneRouter::Instance();
        using Key = SceneRouter::SceneKey;
        // One key serves both animations of a level, so the recorded text has to tell them apart
        // by asking the animation itself. The handlers capture this and are therefore only usable
        // while the test object lives.
        router->Register(Key::Animation, [this](const SceneRequest& r) {
            return Record(r.level, r.animation->IsEndAnimation() ? "end animation" : "start animation");
        });
        router->Register(Key::Explanation, [this](const SceneRequest& r) {
            return Record(r.level, "explanation " + std::to_string(r.explanation));
        });
        router->Register(Key::LevelLocoSelection, [this](const SceneRequest& r) { return Record(r.level, "loco selection"); });
        router->Register(Key::Task, [this](const SceneRequest& r) { return Record(r.level, "task"); });
        router->Register(Key::BalancingExplanation,
                         [this](const SceneRequest& r) { return Record(r.level, "balancing explanation"); });
        // Going home carries no level, so the entry is the bare word without an id in front.
        router->SetRootReturn([this]() { m_scenes.push_back("root"); });
    }

    struct LevelShape {
        int id;
        bool startAnimation;
        const char* stateType; // nullptr: no state
        bool endAnimation;
    };

    // Builds only the parts the shape asks for and hands the level to the line, which owns it from
    // then on. The returned pointer is for calling the flow in the test. Example: {2, false,
    // "driveState", true} gives level 2 with a state and an end animation but no start animation.
    LevelData* AddLevel(const LevelShape& shape) {
        auto level = std::make_unique<LevelData>();
        level->id = shape.id;
        if (shape.startAnimation) {
            level->startAnimation = std::make_unique<AnimationData>();
        }
        if (shape.endAnimation) {
            level->endAnimation = std::make_unique<AnimationData>();
            // Only the end animation gets a type text; the start animation keeps its default, and
            // the Animation handler names the scene by that difference.
            level->endAnimation->type = "end";
        }
        if (shape.stateType != nullptr) {
            level->state = StateDataProvider::Instance()->CreateStateData(shape.stateType);
            // The back pointer is taken before the move below. Moving the unique_ptr hands over
            // ownership but leaves the level at its address, so the pointer stays valid.
            level->state->level = level.get();
        }
        return m_line->AppendLevel(std::move(level));
    }

    // Notes the scene the flow asked for; nothing is built.
    engine::Scene* Record(LevelData* level, const std::string& scene) {
        m_scenes.push_back(std::to_string(level->id) + ": " + scene);
        return nullptr;
    }

    // The story mode asks for a loco; choosing one is what the loco selection does.
    static void ChooseLoco(LevelData* level) { level->state->selectedLocoType = LocoTypeSpeedy; }

    // The key depends on both the line and the player, so it can only be asked for once SetUp()
    // has signed the player in.
    std::string SavePointKey() const { return m_line->GetLastSavePointKey(m_player->playerId); }

    PlayerProfileData* m_player = nullptr;
    std::unique_ptr<StoryData> m_line;
    std::vector<std::string> m_scenes;
};

using Scenes = std::vector<std::string>;

TEST_F(LevelFlowTest, LevelWithOnlyAStartAnimationLeadsToTheNextLevel) {
    LevelData* first = AddLevel({1, true, nullptr, false});
    AddLevel({2, true, nullptr, false});
    first->StartLevel();
    first->GoToNextState(first->startAnimation.get());
    EXPECT_EQ(m_scenes, (Scenes{"1: start animation", "2: start animation"}));
}

// Each call passes the part that has just ended: nullptr after the loco selection, then the state,
// then the end animation. The last one leaves level 2 and starts level 3, whose start animation
// closes the list.
TEST_F(LevelFlowTest, StateWithEndAnimationRunsTaskThenEndThenNextLevel) {
    LevelData* level = AddLevel({2, false, "driveState", true});
    AddLevel({3, true, nullptr, false});
    level->StartLevel();
    ChooseLoco(level);
    level->GoToNextState(nullptr);
    level->GoToNextState(level->state.get());
    level->GoToNextState(level->endAnimation.get());
    EXPECT_EQ(m_scenes, (Scenes{"2: loco selection", "2: task", "2: end animation", "3: start animation"}));
}

// The same start animation is passed each time, and the flow moves one step further per call:
// explanation 1, explanation 4 for newFeature, the loco selection and, once a loco is chosen, the
// task. The second round expects all five scenes again, although the flag for feature 4 is already
// stored by then.
TEST_F(LevelFlowTest, FirstLevelOfTheFirstLineExplainsDrivingAtEveryStart) {
    m_line->storyid = 0;
    LevelData* level = AddLevel({1, true, "driveState", false});
    level->newFeature = 4;
    for (int start = 0; start < 2; ++start) {
        level->StartLevel();
        level->GoToNextState(level->startAnimation.get());
        level->GoToNextState(level->startAnimation.get());
        level->GoToNextState(level->startAnimation.get());
        ChooseLoco(level);
        level->GoToNextState(level->startAnimation.get());
    }
    const Scenes once = {"1: start animation", "1: explanation 1", "1: explanation 4", "1: loco selection",
                         "1: task"};
    Scenes twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_scenes, twice);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(m_player->playerId + "NewFeature4", false));
}

// StartLevel() is left out on purpose of the sequence, since it would clear the loco chosen here.
// With the loco set, the next step is the balancing explanation and not the task.
TEST_F(LevelFlowTest, BalancingStateOpensItsOwnExplanation) {
    LevelData* level = AddLevel({1, false, "driveBalanceState", false});
    ChooseLoco(level);
    level->GoToNextState(nullptr);
    EXPECT_EQ(m_scenes, (Scenes{"1: balancing explanation"}));
}

TEST_F(LevelFlowTest, GamesDoNotAskForALocoInTheLevelFlow) {
    GOD::Instance()->GetGameSetup()->mode = 1;
    LevelData* level = AddLevel({1, false, "driveState", false});
    level->StartLevel();
    EXPECT_EQ(m_scenes, (Scenes{"1: task"}));
}

struct TriggerCase {
    // Station number as in RailroadTriggerPosition, where 2 is C.
    int lastOccupied; // -1: no occupied report yet
    bool skipped;
};

class LevelTriggerTest : public LevelFlowTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(LevelTriggerTest, LevelTiedToAStationIsSkippedElsewhere) {
    LevelData* level = AddLevel({1, true, "driveState", false});
    level->triggerPositions = {RailroadTriggerPositionC};
    AddLevel({2, true, nullptr, false});
    // For -1 no report is sent at all, so the level starts without any known occupied station.
    // Otherwise the report must be in place before StartLevel(), which decides about skipping.
    if (GetParam().lastOccupied != -1) {
        DetectorData::Owned report = DetectorData::create();
        report->SetPosition(static_cast<RailroadTriggerPosition>(GetParam().lastOccupied));
        report->SetOccupied(true);
        GOD::Instance()->DetectorNotification(report.get());
    }
    level->StartLevel();
    EXPECT_EQ(m_scenes, (Scenes{GetParam().skipped ? "2: start animation" : "1: start animation"}));
}

// The level is tied to station C. An occupied 0 skips to level 2, an occupied 2 starts level 1,
// and no report counts as no reason to skip.
INSTANTIATE_TEST_SUITE_P(Stations, LevelTriggerTest,
                         testing::Values(TriggerCase{0, true}, TriggerCase{2, false},
                                         TriggerCase{-1, false}));

// Level 4 is the last one, so there is no scene to follow and the flow returns to the root. The
// stored save point moves from 4 to 5, an id that no level of this line has.
TEST_F(LevelFlowTest, EndOfTheLastLevelStoresTheNextSavePointAndGoesHome) {
    LevelData* level = AddLevel({4, false, nullptr, false});
    engine::UserDefault::getInstance().setIntegerForKey(SavePointKey(), 4);
    level->GoToNextState(nullptr);
    EXPECT_EQ(m_scenes, (Scenes{"root"}));
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(SavePointKey(), 0), 5);
}

// The first start raises the save point from 0, the default given here, to 3. With 7 stored by
// hand, starting level 3 again must leave it at 7, otherwise replaying an early level would lock
// later ones.
TEST_F(LevelFlowTest, StartingALevelUnlocksItButNeverLowersTheSavePoint) {
    LevelData* third = AddLevel({3, true, nullptr, false});
    third->StartLevel();
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(SavePointKey(), 0), 3);
    EXPECT_TRUE(third->IsUnlocked(m_player->playerId));
    engine::UserDefault::getInstance().setIntegerForKey(SavePointKey(), 7);
    third->StartLevel();
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(SavePointKey(), 0), 7);
}

TEST_F(LevelFlowTest, StartingALevelForgetsTheChosenLoco) {
    LevelData* level = AddLevel({1, false, "driveState", false});
    ChooseLoco(level);
    level->StartLevel();
    EXPECT_EQ(level->state->selectedLocoType, LocoTypeNone);
    EXPECT_EQ(m_scenes, (Scenes{"1: loco selection"}));
}

} // namespace
