/*
 * Shows and speaks why a drive was lost, then sends the level back to driving. init builds the
 * screen and picks the voice clip, while the popup gets its text in onEnter, so a subclass can
 * still replace that text in its own init through SetText. OK arrives in CustomCallbackCall.
 */
#include "driving/results/DrivingLostScene.h"

#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/results/ResultCharacters.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "menus/frame/PopupController.h"

#include <vector>

namespace {

// The reasons the drives give for a lost story level, with the clips that say "Oh no!" and the reason.
struct SpokenReason {
    // Localisation key of the reason; its text in the current language is what gets compared.
    const char* key;
    const char* clip;
};

const SpokenReason kSpokenReasons[] = {
    {"lost_due_driving_time", "lost_due_driving_time.mp3"},
    {"lost_due_to_precision", "lost_due_to_precision.mp3"},
    {"lost_due_to_balancing", "lost_due_to_balancing.mp3"},
    {"lost_due_to_no_more_lives", "lost_due_to_no_more_lives.mp3"},
    {"try_it_again", "try_it_again.mp3"},
    {"shell_game_lost_due_syndikat", "shell_game_lost_due_syndikat.mp3"},
    {"lost_due_to_enemy_overtake", "lost_due_to_enemy_overtake.mp3"},
    {"labyrinth_maze_missing", "labyrinth_maze_missing.mp3"},
    {"passenger_lost_troublemaker", "passenger_lost_troublemaker.mp3"},
};

} // namespace

// The reason arrives as finished text, not as a key, so the table's keys are localised one by one
// and compared with it in full. The first match wins, and a text that differs by a single
// character falls back to kLostClip.
std::string DrivingLostScene::SpokenClipForReason(const std::string& reason) {
    for (const SpokenReason& spoken : kSpokenReasons) {
        if (Localization::Instance()->Localize(spoken.key) == reason) {
            return spoken.clip;
        }
    }
    return kLostClip;
}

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
    // Passing false picks the disappointed pictures. They have to be in place before the message
    // area beside them is measured.
    const std::vector<engine::Sprite*> characters = ResultCharacters::Add(this, m_level->story, false);
    if (PopupController* popup = GetPopupController()) {
        popup->FitMessagesInto(ResultCharacters::AreaBeside(characters, GetAreaBelowHeader()));
    }
    SpeakText(SpokenClipForReason(m_text));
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
    // Naming the start animation as the step just finished leads to the driving state once more;
    // the won screen names the driving state itself and so moves past it.
    m_level->GoToNextState(m_level->startAnimation.get());
}
