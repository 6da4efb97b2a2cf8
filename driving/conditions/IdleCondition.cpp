/*
 * Entering the step runs the base class's entry work first, then has the host activate the speed
 * controller and show the speed controls.
 */
#include "driving/conditions/IdleCondition.h"

#include "driving/conditions/DrivingConditionHost.h"

IdleCondition* IdleCondition::create(engine::Node* scene, DrivingConditionHost* drivingScene) {
    return engine::createAutoreleased<IdleCondition>(scene, drivingScene);
}

void IdleCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    m_drivingScene->ActivateSpeedControler(true);
    m_drivingScene->SetSpeedControlsVisibile(true);
}
