/*
 * Counts down on a centred label, then switches the speed controls on and asks for the next step.
 * The controls are shown on entering but activated only at the end. The label is created on
 * entering, so updates must not come before that.
 */
#include "driving/conditions/CountdownCondition.h"

#include "content/StateData.h"
#include "driving/conditions/ConditionLabels.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/NextGoalViewController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kDigitSize = 150.0f;
constexpr float kSmallestDigitSize = 8.0f;

} // namespace

CountdownCondition* CountdownCondition::create(engine::Node* scene, DrivingConditionHost* drivingScene) {
    return engine::createAutoreleased<CountdownCondition>(scene, drivingScene);
}

void CountdownCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    engine::AudioEngine::getInstance().playEffect("count_down.mp3", false, 1.0f, 0.0f, 1.0f);
    m_remaining = kSeconds;
    m_label = ConditionLabels::AddCentred(m_scene, "3", kDigitSize);
    m_label->retain();
    const StateData* state = m_drivingScene->GetConditionState();
    if (state != nullptr && !state->targets.empty()) {
        m_drivingScene->GetNextGoalViewController()->SetGoalImage(
            state->targets, state->targets.front().get(), m_drivingScene->GetConditionStory());
    }
    m_drivingScene->SetSpeedControlsVisibile(true);
}

void CountdownCondition::UpdateCondition(float dt) {
    // Once the time has run out, further updates do nothing, so the queue is popped only once.
    if (m_remaining < 0.0f) {
        return;
    }
    m_remaining -= dt;
    // With 2.4 seconds left, whole is 2, so "3" shows at 150 * 0.4 = 60. The lower bound keeps the
    // size positive when the fraction nears zero or the time turns negative.
    const int whole = static_cast<int>(m_remaining);
    m_label->setString(std::to_string(whole + 1));
    m_label->setFontSize(
        std::max(kDigitSize * (m_remaining - static_cast<float>(whole)), kSmallestDigitSize));
    ConditionLabels::PlaceAtCentre(m_label);
    if (m_remaining < 0.0f) {
        m_drivingScene->ActivateSpeedControler(true);
        m_drivingScene->PopFromConditionQueue();
    }
}

void CountdownCondition::OnExitCondition() {
    if (m_label != nullptr) {
        m_label->removeFromParent();
        m_label->release();
        m_label = nullptr;
    }
}
