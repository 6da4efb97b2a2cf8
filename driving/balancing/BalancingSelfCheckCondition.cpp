/*
 * Asks the child a yes or no question at the end of the drive and turns the answer into a won or
 * lost round. Entering stops the loco, pauses the game and puts the question and its buttons on
 * the scene. Answer lifts the pause and then either pops this step or loses the game. Leaving the
 * step removes the question, so the scene's queue controls how long it stays.
 */
#include "driving/balancing/BalancingSelfCheckCondition.h"

#include "content/Localization.h"
#include "driving/cab/PopupBoxes.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "link/LocoDataProcessor.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/ScreenNarration.h"
#include "menus/frame/SoundItemSupport.h"

namespace {

constexpr float kAnswerScale = 0.65f;

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// The key serves as both the caption's text key and the node's name.
MenuItemImageFontSound* AnswerButton(const char* key, const char* image, const char* selected,
                                     const std::function<void()>& action) {
    MenuItemImageFontSound* item =
        MenuItemImageFontSound::create(L(key), 25.0f, image, selected, [action](engine::Ref*) { action(); });
    item->setName(key);
    item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    item->setScale(kAnswerScale);
    return item;
}

} // namespace

BalancingSelfCheckCondition*
BalancingSelfCheckCondition::create(engine::Node* scene, DrivingConditionHost* drivingScene, Pause pause) {
    return engine::createAutoreleased<BalancingSelfCheckCondition>(scene, drivingScene, std::move(pause));
}

BalancingSelfCheckCondition::BalancingSelfCheckCondition(engine::Node* scene,
                                                         DrivingConditionHost* drivingScene, Pause pause)
    : BaseCondition(scene, drivingScene), m_pause(std::move(pause)) {}

void BalancingSelfCheckCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    RefreshTrigger();
    // The child looks at the wagon, not the lever: the loco stands until the answer.
    m_drivingScene->ActivateSpeedControler(false);
    // The lever is switched off before the loco is stopped.
    if (LocoDataProcessor* loco = m_drivingScene->GetLocoDataProcessor()) {
        loco->StopLoco();
    }
    if (m_pause) {
        m_pause(true);
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    MenuItemImageFontSound* yes =
        AnswerButton("yes", "btn_gefaellt_normal.png", "btn_gefaellt_selected.png", [this] { Answer(true); });
    MenuItemImageFontSound* no = AnswerButton("no", "btn_gefaelltnicht_normal.png",
                                              "btn_gefaelltnicht_selected.png", [this] { Answer(false); });
    m_answers = engine::Menu::create(yes, no);
    m_answers->alignItemsHorizontallyWithPadding(25.0f);
    m_answers->setPosition(centre);
    m_answers->setTag(PopupBoxes::kQuestionTag);
    m_scene->addChild(m_answers, kQuestionZ);

    m_question = engine::Label::createWithTTF(L("successfull_balanced"), "Roboto-Black.ttf", 30.0f,
                                              engine::Size::ZERO, engine::TextHAlignment::CENTER);
    m_question->setName("successfull_balanced");
    m_question->setTag(PopupBoxes::kQuestionTag);
    // White with an edge: it lies over the landscape and the cab's panels alike.
    SoundItemSupport::EdgeCaption(m_question);
    // The content size does not include the scale, so it is multiplied in. Buttons 200 high count
    // as 130, and a question 40 high then sits 65 + 40 = 105 above the centre.
    const float buttons = yes->getContentSize().height * kAnswerScale;
    m_question->setPosition(centre.x, centre.y + buttons / 2.0f + m_question->getContentSize().height);
    m_scene->addChild(m_question, kQuestionZ);
    ScreenNarration::Speak(m_scene, "successfull_balanced.mp3");
}

void BalancingSelfCheckCondition::Answer(bool balanced) {
    // Only the first answer counts: a second tap would pop the queue again or lose a round already
    // won.
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The pause is lifted before the round moves on, so it does not outlast the question.
    if (m_pause) {
        m_pause(false);
    }
    // The scene may release this step inside either call.
    retain();
    if (balanced) {
        // This step is queued last, so popping it leaves the queue empty and the scene counts the
        // round as won.
        m_drivingScene->PopFromConditionQueue();
    } else {
        m_drivingScene->LostGame(L("lost_due_to_balancing"));
    }
    // This may free the step, so no member may be used after it.
    release();
}

void BalancingSelfCheckCondition::OnExitCondition() {
    RemoveQuestion();
}

// Each pointer is checked and then cleared, so a step that leaves without having been entered, or
// leaves twice, does nothing here.
void BalancingSelfCheckCondition::RemoveQuestion() {
    if (m_question != nullptr) {
        ScreenNarration::StopFor(m_scene);
        m_question->removeFromParent();
        m_question = nullptr;
    }
    if (m_answers != nullptr) {
        m_answers->removeFromParent();
        m_answers = nullptr;
    }
}
