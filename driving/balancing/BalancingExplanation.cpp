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

BalancingExplanation::BalancingExplanation(StoryData* story, LevelData* level)
    : m_story(story), m_level(level),
      m_state(level != nullptr ? dynamic_cast<DrivingBalanceStateData*>(level->state.get()) : nullptr) {}

BalancingExplanation::~BalancingExplanation() {
    if (m_computerDrive != nullptr) {
        m_computerDrive->release();
    }
}

bool BalancingExplanation::init() {
    if (m_story == nullptr || m_state == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("BalancingExplanation");
    CreateNavigationButtons(false, false, false, false, true, true);
    SetBackgroundImage(m_story->storyBackground);
    scheduleUpdate();
    StartComputerDrive();
    AddDetectorButtons();
    return true;
}

void BalancingExplanation::onEnter() {
    Menu_BaseScene::onEnter();
    if (PopupController* popup = GetPopupController()) {
        popup->SetBalanceStateData(Localization::Instance()->Localize("create_new_task_tap_ok_if_finished"),
                                   &m_state->taskPictures, AsCustomCallback());
        if (m_computerDrive == nullptr) {
            popup->ShowOKButton();
        }
    }
}

void BalancingExplanation::StartComputerDrive() {
    if (m_state->startPosition == RailroadTriggerPositionNone) {
        return;
    }
    RailroadTrigger start;
    start.position = m_state->startPosition;
    start.name = m_state->startName;
    m_computerDrive = AIDriveToPositionCondition::create(this, nullptr, start);
    m_computerDrive->retain();
    m_computerDrive->OnEnterCondition();
    SetLocoDrivesToStartLabelVisible(true);
}

void BalancingExplanation::FinishComputerDrive() {
    if (m_computerDrive == nullptr) {
        return;
    }
    AIDriveToPositionCondition* drive = m_computerDrive;
    m_computerDrive = nullptr;
    drive->OnExitCondition();
    drive->release();
}

void BalancingExplanation::update(float dt) {
    Menu_BaseScene::update(dt);
    if (m_computerDrive == nullptr) {
        return;
    }
    if (!m_computerDrive->IsReached()) {
        m_computerDrive->UpdateCondition(dt);
        return;
    }
    SetLocoDrivesToStartLabelVisible(false);
    if (PopupController* popup = GetPopupController()) {
        popup->ShowOKButton();
    }
    FinishComputerDrive();
}

void BalancingExplanation::PassTrigger(RailroadTriggerPosition position, engine::Ref* occupied) {
    auto* value = dynamic_cast<engine::BoolValue*>(occupied);
    if (m_computerDrive != nullptr && value != nullptr) {
        m_computerDrive->RailroadTriggerChanged(position, value->get());
    }
}

void BalancingExplanation::RailroadTriggerAChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerAChanged(occupied);
    PassTrigger(RailroadTriggerPositionA, occupied);
}

void BalancingExplanation::RailroadTriggerBChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerBChanged(occupied);
    PassTrigger(RailroadTriggerPositionB, occupied);
}

void BalancingExplanation::RailroadTriggerCChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerCChanged(occupied);
    PassTrigger(RailroadTriggerPositionC, occupied);
}

void BalancingExplanation::CustomCallbackCall() {
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    SceneRouter::Instance()->OpenTaskScene(m_level);
}

void BalancingExplanation::onExit() {
    FinishComputerDrive();
    Menu_BaseScene::onExit();
}
