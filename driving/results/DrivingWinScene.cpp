/*
 * Shows the won screen and hands the story level on to its next step. init places the characters
 * first and fits the message beside them, and onEnter passes both to the celebration.
 * ValuationScreen builds on this class: it puts in its own message and handles OK itself, but
 * still enters through onEnter here.
 */
#include "driving/results/DrivingWinScene.h"

#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/results/ResultCharacters.h"
#include "driving/results/WinCelebration.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "menus/frame/PopupController.h"

#include <algorithm>

DrivingWinScene* DrivingWinScene::create(LevelData* level) {
    return engine::createAutoreleased<DrivingWinScene>(level);
}

engine::Scene* DrivingWinScene::createScene(LevelData* level) {
    return createSceneWithLayer(create(level));
}

DrivingWinScene::DrivingWinScene(LevelData* level) : m_level(level) {}

bool DrivingWinScene::init() {
    if (m_level == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("DrivingWinScene");
    CreateNavigationButtons(false, false, false, false, true, true);
    SetBackgroundImage(m_level->story != nullptr ? m_level->story->resultBackground : std::string());
    m_characters = ResultCharacters::Add(this, m_level->story, true);
    if (PopupController* popup = GetPopupController()) {
        // The message stands beside the characters, below the stars.
        engine::Rect area = ResultCharacters::AreaBeside(m_characters, GetAreaBelowHeader());
        // The lower edge stays where it is, so the height taken off frees a strip at the top for
        // the stars. An area shorter than that strip ends at height 0, not below it.
        area.size.height = std::max(0.0f, area.size.height - WinCelebration::kStarRowHeight);
        popup->FitMessagesInto(area);
        Localization* texts = Localization::Instance();
        popup->SetTitleAndDescription(texts->Localize("win"), texts->Localize("win_description"),
                                      AsCustomCallback(), 30.0f);
    }
    SpeakText("win_description.mp3");
    return true;
}

void DrivingWinScene::onEnter() {
    Menu_BaseScene::onEnter();
    // Sound and celebration wait until the scene enters, since init runs before it is on stage.
    engine::AudioEngine::getInstance().playEffect(kApplause);
    if (const PopupController* popup = GetPopupController()) {
        WinCelebration::Start(this, *popup, m_characters);
    }
}

void DrivingWinScene::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}

void DrivingWinScene::CustomCallbackCall() {
    // Names the driving state as the step just finished, so the level continues with whatever
    // follows it.
    m_level->GoToNextState(m_level->state.get());
}
