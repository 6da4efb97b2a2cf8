#pragma once

#include "driving/conditions/BaseCondition.h"

#include <functional>

namespace engine {
class Label;
class Menu;
} // namespace engine

// The last step of a balancing drive: the loco stands, the game pauses and the child answers
// whether the object stayed on the wagon. Yes wins the round, no loses it. The track is ignored.
class BalancingSelfCheckCondition : public BaseCondition {
public:
    static constexpr int kQuestionZ = 99999;
    using Pause = std::function<void(bool paused)>;

    // pause: how the condition pauses the scene's game while the question shows.
    static BalancingSelfCheckCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                               Pause pause);
    BalancingSelfCheckCondition(engine::Node* scene, DrivingConditionHost* drivingScene, Pause pause);

    void OnEnterCondition() override;
    void OnExitCondition() override;
    void Answer(bool balanced);

    engine::Label* GetQuestion() const { return m_question; }
    engine::Menu* GetAnswerMenu() const { return m_answers; }

private:
    void RemoveQuestion();

    Pause m_pause;
    engine::Label* m_question = nullptr;
    engine::Menu* m_answers = nullptr;
    bool m_answered = false;
};
