/*
 * Sets up the shell game's drive and serves its condition as ShellGameHost, passing questions to
 * the popup, texts to the text display and package openings to the built-in train set. The clock
 * is held from construction until the condition, queued behind the countdown, releases it. In a
 * story the scene owns a separate runtime record, made in init, which GetCurrentPlayersRuntimeData
 * prefers over the shared one.
 */
#include "games/detective/shell/DrivingShellGameScene.h"

#include "app/state/GOD.h"
#include "content/StateData.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "games/detective/shell/DrivingShellCondition.h"
#include "games/detective/shell/DrivingShellGameRuntimeData.h"
#include "games/detective/shell/DrivingShellGameStateData.h"
#include "menus/frame/PopupController.h"

DrivingShellGameScene* DrivingShellGameScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingShellGameScene>(state, level);
}

engine::Scene* DrivingShellGameScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

DrivingShellGameScene::DrivingShellGameScene(StateData* state, LevelData* level)
    : DrivingBaseScene(state, level) {}

DrivingShellGameScene::~DrivingShellGameScene() = default;

bool DrivingShellGameScene::init() {
    if (!DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingShellGameScene");
    if (GOD::Instance()->IsStory()) {
        m_storyRuntime = std::make_unique<DrivingShellGameRuntimeData>(GetLevel());
        // Has to come before SetTimer, which reads the driving time this call sets.
        GetState()->InitStateDataAccordingToDifficulty(GetState()->difficulty);
        // The clock runs with the driving time the difficulty gives, the one the speed view shows.
        SetTimer(GetState()->drivingTime);
        // A story counts no attempts.
        GetLifeViewController()->setVisible(false);
    }
    // Asked after the story branch, so in a story this finds the record just made.
    if (GetCurrentPlayersRuntimeData() != nullptr) {
        GetSpeedViewController()->setTimeLabel(GetState()->drivingTime);
    }
    // On the built-in train set the packages stand at the stations as a family sets them out.
    const auto* shell = dynamic_cast<const DrivingShellGameStateData*>(GetState());
    // Without a built-in train set there is nothing to lay out, and the game goes on without it.
    if (BuiltInTrainSet* trainSet = BuiltInTrainSet::Current(); trainSet != nullptr && shell != nullptr) {
        trainSet->LayOutPackages(shell->packages);
    }
    return true;
}

void DrivingShellGameScene::OpenPackage(bool holdsLoot) {
    if (BuiltInTrainSet* trainSet = BuiltInTrainSet::Current()) {
        trainSet->OpenPackage(holdsLoot);
    }
}

void DrivingShellGameScene::initConditions() {
    // No computer drive to a start and the last detector report is kept: the child drives at once.
    QueueCondition(CountdownCondition::create(this, this));
    QueueCondition(DrivingShellCondition::create(this, this, this));
    PopFromConditionQueue();
}

void DrivingShellGameScene::updateTimer(float dt) {
    // Returning before the base call keeps the time from counting down while the hold lasts.
    if (m_timerHold) {
        return;
    }
    DrivingBaseScene::updateTimer(dt);
}

RuntimeData* DrivingShellGameScene::GetCurrentPlayersRuntimeData() const {
    if (m_storyRuntime) {
        return m_storyRuntime.get();
    }
    return GetRuntimeData();
}

DrivingShellCondition* DrivingShellGameScene::GetShellCondition() const {
    // Null while another condition, such as the countdown, is the current one.
    return dynamic_cast<DrivingShellCondition*>(GetCurrentCondition());
}

void DrivingShellGameScene::AskShellQuestion(const std::string& title, const std::string& text,
                                             ::CustomCallback* callback) {
    // Without a popup controller the question is dropped and no answer follows from here.
    if (PopupController* popup = GetPopupController()) {
        popup->SetDecisionDescription(title, text, callback);
    }
}

void DrivingShellGameScene::HideShellQuestion() {
    if (PopupController* popup = GetPopupController()) {
        popup->setVisible(false);
    }
}

void DrivingShellGameScene::ShowShellText(const std::string& text, ::CustomCallback* callback) {
    GetDisplayTextImageViewController()->pushBackText(text, callback);
}
