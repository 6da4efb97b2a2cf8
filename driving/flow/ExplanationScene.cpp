/*
 * Shows an explanation in a pop-up over a background and speaks its narration. init fills the
 * screen and registers the scene for the pop-up's callback; when that arrives, CustomCallbackCall
 * sends the level to its next state. Between onEnter and onExit a listener keeps touches from what
 * lies behind.
 */
#include "driving/flow/ExplanationScene.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "content/explanations/ExplanationData.h"
#include "menus/frame/PopupController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

ExplanationScene* ExplanationScene::create(XMLObject* finished, LevelData* level,
                                           const ExplanationData* explanation) {
    return engine::createAutoreleased<ExplanationScene>(finished, level, explanation);
}

engine::Scene* ExplanationScene::createScene(XMLObject* finished, LevelData* level,
                                             const ExplanationData* explanation) {
    return createSceneWithLayer(create(finished, level, explanation));
}

ExplanationScene::ExplanationScene(XMLObject* finished, LevelData* level, const ExplanationData* explanation)
    : m_finished(finished), m_level(level), m_explanation(explanation) {}

// A difficulty set in the level's state wins over the general one from GOD; -1 means that the
// state sets none.
GameDifficulty ExplanationScene::GetShownDifficulty() const {
    if (m_level != nullptr && m_level->state && m_level->state->difficulty != -1) {
        return m_level->state->difficulty;
    }
    return GOD::Instance()->GetDifficulty();
}

bool ExplanationScene::init() {
    // The null checks come before the base class's init, and later code relies on them:
    // CustomCallbackCall uses the level without testing it again.
    if (m_level == nullptr || m_explanation == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("ExplanationScene");
    CreateNavigationButtons(false, false, false, false, true, true);
    // A level without a story uses package 0 to choose the background.
    const StoryPackage package = m_level->story != nullptr ? m_level->story->package : 0;
    SetBackgroundImage(m_explanation->GetBackgroundAccordingToStoryPackage(package));
    if (PopupController* popup = GetPopupController()) {
        popup->SetExplanationData(m_explanation, GetShownDifficulty(), AsCustomCallback());
    }
    // Uses the same difficulty as the pop-up, so the spoken and the shown explanation match.
    SpeakText(m_explanation->GetNarrationAccordingToDifficulty(GetShownDifficulty()));
    return true;
}

void ExplanationScene::onEnter() {
    Menu_BaseScene::onEnter();
    // Nothing behind the pop-up may react while the explanation shows.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // With scene-graph priority, nodes drawn above this scene get a touch first, so the pop-up's
    // own controls still work.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                  this);
}

void ExplanationScene::onExit() {
    // onEnter adds a new listener at each entry, so without this removal they would pile up when
    // the scene is entered again. It takes away whatever other listeners are registered for this
    // node as well.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}

void ExplanationScene::CustomCallbackCall() {
    m_level->GoToNextState(m_finished);
}
