/*
 * Runs a single AIDriveToPositionCondition without a host by calling its enter, update, trigger
 * and exit steps directly. After Start, the owner calls Update per frame and passes on detector
 * reports until the target is reached or Finish is called.
 */
#include "driving/flow/DriveToStart.h"

#include "content/RailroadTrigger.h"
#include "content/StateData.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "engine/base/Value.h"

DriveToStart::~DriveToStart() {
    if (m_drive != nullptr) {
        m_drive->release();
    }
}

bool DriveToStart::Start(engine::Node* scene, const StateData& state) {
    if (state.startPosition == RailroadTriggerPositionNone) {
        return false;
    }
    RailroadTrigger start;
    start.position = state.startPosition;
    start.name = state.startName;
    m_drive = AIDriveToPositionCondition::create(scene, nullptr, start);
    // The condition comes from create without an owner, so this reference keeps it alive between
    // frames.
    m_drive->retain();
    m_drive->OnEnterCondition();
    return true;
}

bool DriveToStart::Update(float dt) {
    if (m_drive == nullptr) {
        return false;
    }
    if (!m_drive->IsReached()) {
        m_drive->UpdateCondition(dt);
        return false;
    }
    Finish();
    return true;
}

void DriveToStart::Finish() {
    if (m_drive == nullptr) {
        return;
    }
    AIDriveToPositionCondition* drive = m_drive;
    // Clearing the member first means that a nested Finish during the exit step finds no drive and
    // cannot release it twice.
    m_drive = nullptr;
    drive->OnExitCondition();
    drive->release();
}

void DriveToStart::PassTrigger(RailroadTriggerPosition position, engine::Ref* occupied) {
    // Reports that carry no BoolValue, null included, are dropped.
    auto* value = dynamic_cast<engine::BoolValue*>(occupied);
    if (m_drive != nullptr && value != nullptr) {
        m_drive->RailroadTriggerChanged(position, value->get());
    }
}
