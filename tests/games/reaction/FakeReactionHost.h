/*
 * Stands in for both host interfaces of a reaction step, so that the step can run without a scene,
 * loco or panel. A test writes the inputs, such as speed, occupancy and state, as plain public
 * fields. The step's calls leave their traces in maps, lists and counters that the test reads
 * afterwards. Nothing here reacts on its own: losing, popping or hiding changes only the record.
 */
#pragma once

#include "content/ActionPoint.h"
#include "content/StoryData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "games/park/reaction/DrivingReactionHost.h"
#include "games/park/reaction/DrivingReactionStateData.h"
#include "games/park/reaction/ReactionButtonViewController.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A reaction drive as its step sees it: the loco's speed is whatever the test sets, and the
// indicators, the panel and the lives display only record what they are asked.
class FakeReactionHost : public DrivingConditionHost, public DrivingReactionHost {
public:
    FakeReactionHost() : m_story(std::make_unique<StoryData>("")) {
        // Whatever points the empty story brings are dropped, so that index and position agree:
        // point 3 has position 3 and the icon "icon_3_sw.png".
        m_story->actionPoints.clear();
        for (int p = 0; p < 5; ++p) {
            auto point = std::make_unique<ActionPoint>();
            point->position = static_cast<RailroadTriggerPosition>(p);
            point->locationIconBlackWhite = "icon_" + std::to_string(p) + "_sw.png";
            m_story->actionPoints.push_back(std::move(point));
        }
    }

    // DrivingConditionHost
    bool IsTriggerOccupied(RailroadTriggerPosition position) const override {
        // The range check comes before the index, so a position outside 0 to 4 reads as free
        // instead of reaching past the array.
        return position >= 0 && position < 5 && occupancy[static_cast<std::size_t>(position)];
    }
    // The interface asks for a changeable state from a const method. The cast is allowed because
    // state is not a const member, as long as the host itself is not created const.
    StateData* GetConditionState() const override { return const_cast<DrivingReactionStateData*>(&state); }
    StoryData* GetConditionStory() const override { return m_story.get(); }
    // There is no loco, goal display or precision display behind this host, so a step run on it
    // gets null for all three. Speeds come from the two reaction getters instead.
    LocoDataProcessor* GetLocoDataProcessor() const override { return nullptr; }
    NextGoalViewController* GetNextGoalViewController() const override { return nullptr; }
    PrecisionViewController* GetPrecisionViewController() const override { return nullptr; }
    // Counted and not acted on, so a step that reports its end twice shows up as 2.
    void PopFromConditionQueue() override { ++pops; }
    void LostGame(std::string reason) override { lostReasons.push_back(std::move(reason)); }
    void SetSpeedControlsVisibile(bool) override {}
    void ActivateSpeedControler(bool) override {}
    void PrecisionViewControllerSetVisible(bool visible) override { precisionVisible = visible; }
    void AddTotalStoppingTime(float) override {}

    // DrivingReactionHost
    int GetReactionSpeedKmh() const override { return speed; }
    int GetReactionTopSpeedKmh() const override { return topSpeed; }
    // The map keeps only the latest slot of a task, while starts goes up with each call. Showing
    // task 1 twice leaves one slot and a count of 2.
    void ShowTaskIndicator(int task, int slot) override {
        shownSlots[task] = slot;
        ++starts[task];
    }
    // Only the slot goes; the start count and the last percentage stay readable after the task.
    // Hiding a task that is not shown changes nothing.
    void HideTaskIndicator(int task) override { shownSlots.erase(task); }
    void SetTaskIndicatorPercentage(int task, float fraction) override { percentages[task] = fraction; }
    void SetStationIndicatorImage(const std::string& image) override { stationImage = image; }
    // Nothing random here: the test picks the control through offeredButton. The start is counted
    // under 2 in the same map as the indicators, even when the offered control is None.
    int ActivateRandomReactionButton() override {
        ++starts[2];
        activeButton = offeredButton;
        panelShown = true;
        return activeButton;
    }
    int GetActiveReactionButton() const override { return activeButton; }
    // Clears the lit control but keeps offeredButton, so the next button task lights the same one
    // again.
    void HideReactionButtons() override {
        panelShown = false;
        activeButton = ReactionButtonViewController::None;
    }
    void ShowAttemptsLeft(int attempts) override { shownAttempts.push_back(attempts); }
    // Returns the lives left after the loss, so the first call gives 4. There is no floor: the
    // fifth call gives 0 and a sixth would give -1.
    int RemoveStoryLife() override { return --storyLives; }

    DrivingReactionStateData state;
    std::array<bool, 5> occupancy{};
    int speed = 30;
    int topSpeed = 100;
    // The control the panel lights for a button task; None for a panel without controls.
    int offeredButton = ReactionButtonViewController::Simple;
    int activeButton = ReactionButtonViewController::None;
    bool panelShown = false;
    bool precisionVisible = false;
    // A task that has a key here is showing its indicator; no key means hidden.
    std::map<int, int> shownSlots;
    std::map<int, int> starts;
    std::map<int, float> percentages;
    std::string stationImage;
    std::vector<int> shownAttempts;
    std::vector<std::string> lostReasons;
    int storyLives = 5;
    int pops = 0;

private:
    std::unique_ptr<StoryData> m_story;
};
