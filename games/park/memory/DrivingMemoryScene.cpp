/*
 * Builds the memory game's cab and serves as the host through which DrivingMemoryCondition reaches
 * texts, popup, lives and players. Setup checks the state record, lays out cards on the built-in
 * train set and, in a story, creates the scene's own player record. The condition queue then runs
 * the countdown and the rounds. Lives are read through GetCurrentPlayersRuntimeData, so story and
 * game share the same paths.
 */
#include "games/park/memory/DrivingMemoryScene.h"

#include "app/state/GOD.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "content/Localization.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "games/park/memory/DrivingMemoryCondition.h"
#include "games/park/memory/DrivingMemoryRuntimeData.h"
#include "games/park/memory/DrivingMemoryStateData.h"
#include "menus/frame/PopupController.h"

DrivingMemoryScene* DrivingMemoryScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingMemoryScene>(state, level);
}

engine::Scene* DrivingMemoryScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

// The cast gives null for a state of another type; init refuses such a state, so later code can
// use m_memoryState unchecked.
DrivingMemoryScene::DrivingMemoryScene(StateData* state, LevelData* level)
    : DrivingBaseScene(state, level), m_memoryState(dynamic_cast<DrivingMemoryStateData*>(state)) {}

// Defined here, where DrivingMemoryRuntimeData is a complete type, because the unique_ptr member
// has to delete it.
DrivingMemoryScene::~DrivingMemoryScene() = default;

bool DrivingMemoryScene::init() {
    if (m_memoryState == nullptr || !DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingMemoryScene");
    GetSpeedViewController()->setTimeEndless();
    // On the built-in train set the cards are laid out as a family lays them on a real one.
    if (BuiltInTrainSet* trainSet = BuiltInTrainSet::Current()) {
        // Two cards for each pair: 10 pairs put 20 cards on the layout.
        trainSet->LayOutMemoryCards(2 * m_memoryState->GetNumberOfPairsAccordingToDifficultyAndGameLength());
    }
    if (GOD::Instance()->IsStory()) {
        // A story gets a fresh record owned by the scene, so its turns are counted apart from
        // those in the players' game records.
        m_storyRuntimeData = std::make_unique<DrivingMemoryRuntimeData>(GetLevel());
        m_storyRuntimeData->SetAttemptsLeft(m_memoryState->GetLivesAccordingToDifficultyAndGameLength());
        ShowLives(m_storyRuntimeData->GetAttemptsLeft());
    }
    return true;
}

void DrivingMemoryScene::initConditions() {
    QueueCondition(CountdownCondition::create(this, this));
    QueueCondition(DrivingMemoryCondition::create(this, this, this, m_memoryState));
    // The first pop starts the countdown. The rounds follow as the last entry, and popping that
    // one wins the game.
    PopFromConditionQueue();
}

// Null while another condition, such as the countdown, is the current one.
DrivingMemoryCondition* DrivingMemoryScene::GetMemoryCondition() const {
    return dynamic_cast<DrivingMemoryCondition*>(GetCurrentCondition());
}

void DrivingMemoryScene::PushText(const std::string& text, ::CustomCallback* callback) {
    GetDisplayTextImageViewController()->pushBackText(text, callback);
}

void DrivingMemoryScene::AskQuestion(const std::string& title, const std::string& text,
                                     ::CustomCallback* callback) {
    if (PopupController* popup = GetPopupController()) {
        popup->SetDecisionDescription(title, text, callback);
    }
}

void DrivingMemoryScene::HideQuestion() {
    if (PopupController* popup = GetPopupController()) {
        popup->setVisible(false);
    }
}

RuntimeData* DrivingMemoryScene::GetCurrentPlayersRuntimeData() {
    if (m_storyRuntimeData) {
        return m_storyRuntimeData.get();
    }
    return GetRuntimeData();
}

void DrivingMemoryScene::ShowLives(int lives) {
    GetLifeViewController()->setLives(lives);
}

void DrivingMemoryScene::ChangeToNextPlayer() {
    GOD* god = GOD::Instance();
    if (god->PlayerCount() > 1) {
        PushText(Localization::Instance()->Localize("next_player"), nullptr);
        // The switch has to come before the cab, the player image and the lives are refreshed,
        // since these are meant to show the new player.
        god->SetNextPlayerAsCurrentPlayer();
        SetLocoDataAndDriverCabinAccordingToCurrentPlayer();
        CreatePlayerImage();
    }
    // Also runs for a single player, whose display is simply refreshed.
    if (const RuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        ShowLives(runtime->GetAttemptsLeft());
    }
}
