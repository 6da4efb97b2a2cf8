/*
 * Runs the balancing explanation through the phase in which the computer takes the loco to its
 * start. showExplanation puts a level with a chosen start position on screen; the tests then
 * report detector changes and watch the computer drive, its label and the pop-up's OK menu change
 * together. A report from the start detector A ends the drive and brings OK, and leaving the scene
 * ends the drive as well.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/balancing/BalancingExplanation.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "engine/render/Label.h"
#include "menus/frame/PopupController.h"

#include <string>
#include <vector>

namespace {

class BalancingExplanationTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        writeImage("ball.png", 200, 100);
        writeImage("paper.png", 200, 100);
    }

    BalancingExplanation* showExplanation(RailroadTriggerPosition start) {
        // The state type chosen here must yield a DrivingBalanceStateData: the reference cast
        // below throws std::bad_cast for anything else.
        LevelData* level = addLevel(1, "driveBalanceState");
        level->state->startPosition = start;
        addTarget(level, RailroadTriggerPositionB);
        dynamic_cast<DrivingBalanceStateData&>(*level->state).taskPictures = {"ball.png", "paper.png"};
        auto* explanation = BalancingExplanation::create(&story(), level);
        EXPECT_NE(explanation, nullptr);
        director()->runWithScene(Menu_BaseScene::createSceneWithLayer(explanation));
        step();
        return explanation;
    }
};

TEST_F(BalancingExplanationTest, TheTaskShowsWhileTheComputerDrivesAndOkComesAtTheStart) {
    play(0);
    // Recording is switched on before the scene is shown, because the last check counts the task
    // scenes in m_taskOpened.
    recordTaskScenes();
    BalancingExplanation* explanation = showExplanation(RailroadTriggerPositionA);
    PopupController* popup = explanation->GetPopupController();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPagingMode(), PopupController::PagingBalanceTask);
    EXPECT_NE(popup->GetFullFrameImage(), nullptr);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"create_new_task_tap_ok_if_finished.mp3"});
    ASSERT_NE(explanation->GetComputerDrive(), nullptr);
    EXPECT_TRUE(explanation->GetLocoDrivesToStartLabel()->isVisible());
    EXPECT_EQ(popup->GetOKMenu(), nullptr);

    reportTrigger("NotificationRailroadTriggerBChanged", true);
    step();
    EXPECT_NE(explanation->GetComputerDrive(), nullptr) << "another detector is not the start";
    reportTrigger("NotificationRailroadTriggerAChanged", true);
    step();
    EXPECT_EQ(explanation->GetComputerDrive(), nullptr);
    EXPECT_FALSE(explanation->GetLocoDrivesToStartLabel()->isVisible());
    ASSERT_NE(popup->GetOKMenu(), nullptr);
    // The callback is called directly instead of tapping OK; the 40 frames leave time for the task
    // scene to open.
    explanation->CustomCallbackCall();
    step(40);
    ASSERT_EQ(m_taskOpened.size(), 1u);
}

TEST_F(BalancingExplanationTest, AStartTheComputerCannotHearNeverOffersOk) {
    play(0);
    BalancingExplanation* explanation = showExplanation(RailroadTriggerPositionD);
    reportTrigger("NotificationRailroadTriggerDChanged", true);
    // Ten frames instead of one, so that an end of the drive that came late would still be
    // noticed.
    step(10);
    EXPECT_NE(explanation->GetComputerDrive(), nullptr);
    EXPECT_EQ(explanation->GetPopupController()->GetOKMenu(), nullptr);
}

TEST_F(BalancingExplanationTest, LeavingEndsTheComputerDrive) {
    play(0);
    BalancingExplanation* explanation = showExplanation(RailroadTriggerPositionA);
    ASSERT_NE(explanation->GetComputerDrive(), nullptr);
    // The scene is still running when onExit is called by hand, so the onEnter below restores the
    // state that its parent expects.
    explanation->onExit();
    EXPECT_EQ(explanation->GetComputerDrive(), nullptr);
    explanation->onEnter();
}

} // namespace
