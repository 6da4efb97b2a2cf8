#pragma once

#include "link/RailroadTriggerPosition.h"

#include <string>

class LocoDataProcessor;
class NextGoalViewController;
class PrecisionViewController;
class StateData;
class StoryData;

// What a condition may ask of the driving scene that runs it. The driving scene implements it; the
// conditions see nothing else of the scene, so each can be run and checked on its own.
class DrivingConditionHost {
public:
    virtual ~DrivingConditionHost() = default;

    virtual bool IsTriggerOccupied(RailroadTriggerPosition position) const = 0;
    virtual StateData* GetConditionState() const = 0;
    virtual StoryData* GetConditionStory() const = 0;
    virtual LocoDataProcessor* GetLocoDataProcessor() const = 0;
    virtual NextGoalViewController* GetNextGoalViewController() const = 0;
    virtual PrecisionViewController* GetPrecisionViewController() const = 0;

    virtual void PopFromConditionQueue() = 0;
    virtual void LostGame(std::string reason) = 0;
    virtual void SetSpeedControlsVisibile(bool visible) = 0;
    virtual void ActivateSpeedControler(bool active) = 0;
    virtual void PrecisionViewControllerSetVisible(bool visible) = 0;
    virtual void AddTotalStoppingTime(float seconds) = 0;
};
