#include "driving/results/DrivingLostScene.h"

#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/results/ResultCharacters.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "menus/frame/PopupController.h"

#include <vector>

DrivingLostScene* DrivingLostScene::create(LevelData* level, const std::string& text) {
    return engine::createAutoreleased<DrivingLostScene>(level, text);
}

engine::Scene* DrivingLostScene::createScene(LevelData* level, const std::string& text) {
    return createSceneWithLayer(create(level, text));
}

DrivingLostScene::DrivingLostScene(LevelData* level, std::string text)
    : m_level(level), m_text(std::move(text)) {}

bool DrivingLostScene::init() {
    if (m_level == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("DrivingLostScene");
    CreateNavigationButtons(false, false, false, false, true, true);
    SetBackgroundImage(m_level->story != nullptr ? m_level->story->resultBackground : std::string());
    const std::vector<engine::Sprite*> characters = ResultCharacters::Add(this, m_level->story, false);
    if (PopupController* popup = GetPopupController()) {
        popup->FitMessagesInto(ResultCharacters::AreaBeside(characters, GetAreaBelowHeader()));
    }
    return true;
}

void DrivingLostScene::onEnter() {
    Menu_BaseScene::onEnter();
    if (PopupController* popup = GetPopupController()) {
        popup->SetTitleAndDescription(Localization::Instance()->Localize("lost"), m_text, AsCustomCallback(),
                                      30.0f);
    }
}

void DrivingLostScene::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}

void DrivingLostScene::CustomCallbackCall() {
    if (m_level->state) {
        m_level->state->ResetSelectedLocoType();
    }
    m_level->GoToNextState(m_level->startAnimation.get());
}
