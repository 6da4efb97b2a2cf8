/*
 * Shows the task screen for a memory level and checks that its message about laying out the cards
 * holds back the start button until it is confirmed. The computer's drive to the start runs at the
 * same time, so the button depends on two things that can finish in either order. A level of
 * another kind serves as the counterpart without a message.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/flow/TaskScene.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "menus/frame/PopupController.h"

namespace {

class MemoryTaskSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        writeImage("btn_turbo.png", 120, 60);
        writeImage("btn_turbo_selected.png", 120, 60);
        // Ten pairs make 20 cards, hence this layout.
        writeImage("railroad_layout_2_with_cards_20.png", 400, 300);
    }

    // A story's memory level with ten pairs preset; the computer first drives to A.
    TaskScene* ShowMemoryTask() {
        play(0);
        LevelData* level = addLevel(1, "driveMemory");
        auto& memory = static_cast<DrivingMemoryStateData&>(*level->state);
        memory.difficulty = 0;
        memory.length = 1;
        memory.startPosition = RailroadTriggerPositionA;
        TaskScene* task = TaskScene::create(&story(), level);
        director()->runWithScene(Menu_BaseScene::createSceneWithLayer(task));
        step();
        return task;
    }
};

TEST_F(MemoryTaskSceneTest, AsksForTheCardsBeforeTheStartButtonShows) {
    TaskScene* task = ShowMemoryTask();
    PopupController* popup = task->GetPopupController();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Memo");
    EXPECT_EQ(popup->GetDescriptionLabel()->getString(), "Lay out 10 pairs");
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"memory_explanation_10.mp3"});
    EXPECT_NE(find("railroad_layout_2_with_cards_20.png"), nullptr);
    EXPECT_FALSE(task->GetStartMenu()->isVisible());

    // The computer reaching the start does not bring the button back while the message shows.
    reportTrigger("NotificationRailroadTriggerAChanged", true);
    step(2);
    // The drive must really be over at this point; otherwise the hidden button below could be due
    // to the drive and not to the message.
    EXPECT_EQ(task->GetComputerDrive(), nullptr);
    EXPECT_FALSE(task->GetStartMenu()->isVisible());

    // Confirms the message the way its popup would, which also ends the spoken text and frees the
    // start button.
    task->CustomCallbackCall();
    EXPECT_EQ(task->GetSpokenText(), "");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(task->GetStartMenu()->isVisible());
}

TEST_F(MemoryTaskSceneTest, OtherGamesShowNoMessage) {
    play(0);
    // No start position is set, so neither a message nor a drive of the computer holds the button
    // back.
    LevelData* level = addLevel(1);
    addTarget(level, RailroadTriggerPositionB);
    TaskScene* task = TaskScene::create(&story(), level);
    director()->runWithScene(Menu_BaseScene::createSceneWithLayer(task));
    step();
    EXPECT_FALSE(task->GetPopupController()->isVisible());
    EXPECT_TRUE(task->GetStartMenu()->isVisible());
    EXPECT_FALSE(task->IsMessageShowing());
    EXPECT_TRUE(spokenClips().empty());
}

} // namespace
