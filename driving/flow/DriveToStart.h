#pragma once

#include "link/RailroadTriggerPosition.h"

namespace engine {
class Node;
class Ref;
} // namespace engine
class AIDriveToPositionCondition;
class StateData;

// The computer's drive that brings the loco to a state's start before the child takes over, run by
// the screens shown meanwhile (the task screen, the balancing explanation).
class DriveToStart {
public:
    DriveToStart() = default;
    DriveToStart(const DriveToStart&) = delete;
    DriveToStart& operator=(const DriveToStart&) = delete;
    ~DriveToStart();

    // Starts the drive for the scene, unless the state has no start; true when it runs.
    bool Start(engine::Node* scene, const StateData& state);
    // One frame of the drive: true in the frame the loco has reached the start, when it is finished.
    bool Update(float dt);
    // Ends the drive where the loco is.
    void Finish();
    // A detector report for the running drive.
    void PassTrigger(RailroadTriggerPosition position, engine::Ref* occupied);
    AIDriveToPositionCondition* Get() const { return m_drive; }

private:
    AIDriveToPositionCondition* m_drive = nullptr;
};
