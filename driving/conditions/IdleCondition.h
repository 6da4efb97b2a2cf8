#pragma once

#include "driving/conditions/BaseCondition.h"

// Free driving: the child drives until leaving the scene; the step never ends by itself.
class IdleCondition : public BaseCondition {
public:
    static IdleCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene);
    using BaseCondition::BaseCondition;

    void OnEnterCondition() override;
};
