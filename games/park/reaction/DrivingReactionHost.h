#pragma once

#include <string>

// What the reaction tasks ask of their driving scene beyond what a generic step asks: the loco's speeds, the
// task indicators, the button panel and the lives display. Tasks are numbered as
// DrivingReactionCondition::Target; controls as ReactionButtonViewController::Button.
class DrivingReactionHost {
public:
    virtual ~DrivingReactionHost() = default;

    // Whole km/h, turbo included.
    virtual int GetReactionSpeedKmh() const = 0;
    virtual int GetReactionTopSpeedKmh() const = 0;

    // Shows a task's indicator in slot 1, 2 or 3 (3 is the place used when both slots are taken).
    virtual void ShowTaskIndicator(int task, int slot) = 0;
    virtual void HideTaskIndicator(int task) = 0;
    // The time left of a task, 1 (all) to 0 (none).
    virtual void SetTaskIndicatorPercentage(int task, float fraction) = 0;
    virtual void SetStationIndicatorImage(const std::string& image) = 0;

    // Lights one available control at random and shows the panel; -1 when none is available.
    virtual int ActivateRandomReactionButton() = 0;
    virtual int GetActiveReactionButton() const = 0;
    virtual void HideReactionButtons() = 0;

    virtual void ShowAttemptsLeft(int attempts) = 0;
    // Takes one life from a story's lives display and returns the lives left.
    virtual int RemoveStoryLife() = 0;
};
