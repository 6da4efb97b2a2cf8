/*
 * Shows the balancing task's pictures in the pop-up while the loco is driven to the start, then
 * opens the task scene. init begins that drive, onEnter fills the pop-up, and the trigger handlers
 * and update feed the drive until it reports arrival. OK appears at once when no drive is running,
 * otherwise on arrival.
 */
#include "driving/balancing/BalancingExplanation.h"

#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/RailroadTrigger.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "engine/base/Value.h"
#include "menus/frame/PopupController.h"

BalancingExplanation* BalancingExplanation::create(StoryData* story, LevelData* level) {
    return engine::createAutoreleased<BalancingExplanation>(story, level);
}

engine::Scene* BalancingExplanation::createScene(StoryData* story, LevelData* level) {
    return createSceneWithLayer(create(story, level));
}

// A missing level or a state of another kind leaves m_state null, which init turns into a failure
// before anything reads it.
BalancingExplanation::BalancingExplanation(StoryData* story, LevelData* level)
    : m_story(story), m_level(level),
      m_state(level != nullptr ? dynamic_cast<DrivingBalanceStateData*>(level->state.get()) : nullptr) {}

bool BalancingExplanation::init() {
    if (m_story == nullptr || m_state == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("BalancingExplanation");
    CreateNavigationButtons(false, false, false, false, true, true);
    SetBackgroundImage(m_story->storyBackground);
    scheduleUpdate();
    if (m_driveToStart.Start(this, *m_state)) {
        SetLocoDrivesToStartLabelVisible(true);
    }
    AddDetectorButtons();
    return true;
}

void BalancingExplanation::onEnter() {
    Menu_BaseScene::onEnter();
    if (PopupController* popup = GetPopupController()) {
        // The pop-up gets the address of the picture list, which belongs to the level's state, not
        // to this scene.
        popup->SetBalanceStateData(Localization::Instance()->Localize("create_new_task_tap_ok_if_finished"),
                                   &m_state->taskPictures, AsCustomCallback());
        if (m_driveToStart.Get() == nullptr) {
            popup->ShowOKButton();
        }
        SpeakText("create_new_task_tap_ok_if_finished.mp3");
    }
}

void BalancingExplanation::update(float dt) {
    Menu_BaseScene::update(dt);
    // Update returns true on arrival, the moment to swap the driving label for the OK button.
    if (m_driveToStart.Update(dt)) {
        SetLocoDrivesToStartLabelVisible(false);
        if (PopupController* popup = GetPopupController()) {
            popup->ShowOKButton();
        }
    }
}

void BalancingExplanation::RailroadTriggerAChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerAChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionA, occupied);
}

void BalancingExplanation::RailroadTriggerBChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerBChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionB, occupied);
}

void BalancingExplanation::RailroadTriggerCChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerCChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionC, occupied);
}

void BalancingExplanation::CustomCallbackCall() {
    // The scene can still get a second tap before it is replaced, and that must not open the task
    // scene twice.
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    SceneRouter::Instance()->OpenTaskScene(m_level);
}

void BalancingExplanation::onExit() {
    // The drive is finished here too when the child leaves before the loco has arrived.
    m_driveToStart.Finish();
    Menu_BaseScene::onExit();
}
