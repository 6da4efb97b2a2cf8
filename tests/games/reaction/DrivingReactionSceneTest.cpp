/*
 * Runs the whole reaction scene with real frames and checks it from outside. The fixture writes
 * the pictures, builds a level and shows the scene. Tests then read its panel, lives, stars and
 * loco, and at the end the result kept by the driving base scene. Everything in the level state
 * has to be set before the scene is shown, because the scene is created from it.
 */
#include "tests/games/reaction/ReactionTest.h"

#include "driving/controls/SpeedController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/StarCountViewController.h"
#include "engine/services/UserDefault.h"
#include "games/park/reaction/DrivingReactionRuntimeData.h"
#include "games/park/reaction/DrivingReactionScene.h"
#include "link/LocoDataProcessor.h"

#include <array>

namespace {

using Button = ReactionButtonViewController::Button;

class ReactionSceneTest : public ReactionTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the debug flag and the pictures below build on the
        // fresh state it prepares.
        ReactionTest::SetUp();
        // No station answers here; as on a desk with the test buttons, silence is not a lost loco.
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
        writeImage("btn_background_slider.png", 120, 600);
        writeImage("retour_schalter_oben.png", 60, 100);
    }
    // Runs the scene, steps once so it is in place, then looks it up by name. The dynamic_cast
    // turns a missing or foreign node into null, so callers assert on the result before using it.
    DrivingReactionScene* showScene(LevelData* level) {
        director()->runWithScene(DrivingReactionScene::createScene(level->state.get(), level));
        step();
        return dynamic_cast<DrivingReactionScene*>(find("DrivingReactionScene"));
    }
    // Steps until the countdown has handed the lever to the child.
    static void untilDriving(DrivingReactionScene& scene) {
        // The limit of 600 steps keeps a countdown that never ends from hanging the test. The loop
        // then returns without complaint, so a test that needs the lever checks
        // IsSpeedControlActive itself.
        for (int frame = 0; frame < 60 * 10 && !scene.IsSpeedControlActive(); ++frame) {
            step();
        }
    }
};

struct PanelCase {
    std::array<bool, 3> shown;
    std::array<bool, 3> available; // push button, lever, crank
};

class ReactionScenePanel : public ReactionSceneTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(ReactionScenePanel, OffersTheControlsTheStateShows) {
    LevelData* level = addLevel(1, "driveReaction");
    // The three flags go into the state before showScene, because the panel is looked at right
    // after the first step and is not told of later changes.
    level->state->showReactionButton0 = GetParam().shown[0];
    level->state->showReactionButton1 = GetParam().shown[1];
    level->state->showReactionButton2 = GetParam().shown[2];
    DrivingReactionScene* scene = showScene(level);
    ASSERT_NE(scene, nullptr);
    ReactionButtonViewController* panel = scene->GetButtonPanel();
    EXPECT_EQ(panel->IsAvailable(Button::Simple), GetParam().available[0]);
    EXPECT_EQ(panel->IsAvailable(Button::Gear), GetParam().available[1]);
    EXPECT_EQ(panel->IsAvailable(Button::Crank), GetParam().available[2]);
}

INSTANTIATE_TEST_SUITE_P(Flags, ReactionScenePanel,
                         testing::Values(PanelCase{{true, true, true}, {true, true, true}},
                                         PanelCase{{false, true, false}, {false, true, false}},
                                         PanelCase{{false, false, true}, {false, false, true}},
                                         PanelCase{{false, false, false}, {false, false, false}}));

TEST_F(ReactionSceneTest, AStoryShowsFiveLivesAndNoStars) {
    play(0);
    DrivingReactionScene* scene = showScene(addLevel(1, "driveReaction"));
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->GetStarCount()->isVisible());
    untilDriving(*scene);
    step(60);
    EXPECT_EQ(scene->GetLifeViewController()->getLifes(), DrivingReactionScene::kStoryLives);
}

TEST_F(ReactionSceneTest, LastingTheDrivingTimeWinsWithTheStarsAsTaskPointsAndTheLocoStopped) {
    LevelData* level = addLevel(1, "driveReaction");
    // Short enough to run out within the steps below: at 60 steps a second the drive is still on
    // after the first 60, and the 120 that follow carry it past two seconds.
    level->state->drivingTime = 2.0f;
    // All four task weights are below zero, so that time and not a task decides this drive.
    level->state->buttonPropability = -1;
    level->state->targetPropability = -1;
    level->state->fullBreakPropability = -1;
    level->state->maximumSpeedPropability = -1;
    RuntimeData* runtime = playGame(1, 5).front();
    runtime->level = level;
    runtime->selectedLocoType = LocoTypeNorma;
    DrivingReactionScene* scene = showScene(level);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->GetStarCount()->isVisible());
    untilDriving(*scene);
    ASSERT_TRUE(scene->IsSpeedControlActive());
    // Full lever, so that the speed of zero at the end shows a stop. The check for a speed above
    // zero after 60 steps proves the loco did move.
    scene->GetSpeedController()->SetLeverValue(1.0f);
    // Stars are put straight on the display, without doing a task. The same 4 has to come back as
    // task points when the drive is won.
    scene->GetStarCount()->addStars(4);
    step(60);
    EXPECT_GT(scene->GetLocoDataProcessor()->getSpeed(), 0.0f);
    // Taken while the drive is still on, since the checks after its end no longer go through the
    // scene pointer.
    LocoDataProcessor* loco = scene->GetLocoDataProcessor();
    step(60 * 2);
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().ended);
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().won);
    EXPECT_EQ(loco->getSpeed(), 0.0f);
    EXPECT_EQ(static_cast<DrivingReactionRuntimeData*>(runtime)->taskPoints, 4);
}

} // namespace
