#pragma once

#include "driving/conditions/BaseCondition.h"

#include <array>
#include <string>
#include <vector>

class DrivingConditionHost;
class DrivingReactionHost;

// The reaction game's running step: draws random tasks while the child drives, times them, checks
// them against the loco's speed, the detectors and the button panel, and scores or punishes them.
// The driving time ends the state; this step never pops itself.
class DrivingReactionCondition : public BaseCondition {
public:
    enum Target { ReachTrigger = 0, FullBreak = 1, Buttons = 2, MaximumSpeed = 3, DriveFurther = 4 };
    static constexpr int kTaskCount = 5;
    static constexpr float kStandstillSeconds = 2.0f;
    static constexpr float kTopSpeedHoldSeconds = 1.0f;
    static constexpr int kDriveFurtherKmh = 50;
    static constexpr float kCrankTurnDegrees = 360.0f;
    static constexpr const char* kSimpleButtonPressed = "NOTIFICATION_REACTION_BUTTON_SIMPLE_BUTTON_PRESSED";
    static constexpr const char* kGearValueChanged = "NOTIFICATION_REACTION_BUTTON_GEAR_VALUE_CHANGED";
    static constexpr const char* kCrankValueChanged =
        "NOTIFICATION_REACTION_BUTTON_CRANK_BUTTON_VALUE_CHANGED";
    static constexpr const char* kEarnedPoints = "NOTIFICATION_EARNED_POINTS";

    static DrivingReactionCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                            DrivingReactionHost* host);
    DrivingReactionCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                             DrivingReactionHost* host);
    ~DrivingReactionCondition() override;
    bool init() { return true; }

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;

    // 3 with two thirds of the limit or more left, 2 with a third, 1 with any time left, else 0.
    static int PointsForDrivingReactionTarget(float remaining, float limit);
    // The numbered prompt files a task may play ("p_stop1." and 4 gives p_stop1.0.mp3 to p_stop1.3.mp3);
    // station is the target's index 0 to 2.
    static std::vector<std::string> PromptFiles(Target task, int station, bool storyLevel20);

    bool IsTaskActive(Target task) const { return m_tasks[task].active; }
    float GetElapsed(Target task) const { return m_tasks[task].elapsed; }
    float GetTimeLimit(Target task) const { return m_tasks[task].limit; }
    int GetTargetStation() const { return m_targetStation; }
    float GetStandstillTimer() const { return m_standstillTimer; }
    float GetPauseTimer() const { return m_pauseTimer; }
    float GetCrankAngle() const { return m_crankAngle; }
    int GetDrawRange() const { return m_drawRange; }
    // The task in slot 0 or 1, or -1 when the slot is free.
    int GetSlotOwner(int slot) const { return m_slotOwners[static_cast<std::size_t>(slot)]; }

private:
    struct Task {
        bool active = false;
        float elapsed = 0.0f;
        float limit = 0.0f;
    };

    void SelectNextTask();
    void StartTask(Target task);
    void PickStation();
    int TakeSlot(Target task);
    void EndTaskDisplay(Target task);
    void ResetTask(Target task);
    void CheckCompletion(float dt);
    void UpdateStandstill(float dt);
    void SuccessfullCompletedTarget(Target task);
    void NotSuccessfullCompletedTarget(Target task);
    int EvaluatePoints(Target task) const;
    void PlayPrompt(Target task) const;
    bool IsButtonTaskFor(int button) const;
    void SimpleButtonPressed();
    void GearValueChanged();
    void CrankValueChanged(float degrees);
    void StopObserving();

    DrivingReactionHost* m_host;
    std::array<Task, kTaskCount> m_tasks{};
    std::array<int, 4> m_weights = {1, 1, 1, 1};
    int m_drawRange = 20;
    float m_pauseLength = 5.0f;
    float m_pauseTimer = 0.0f;
    float m_tickTimer = 0.0f;
    float m_standstillTimer = -1.0f;
    float m_topSpeedTimer = -1.0f;
    float m_stationStopTimer = 0.0f;
    bool m_stationStopWindow = false;
    int m_targetStation = -1;
    float m_crankAngle = 0.0f;
    std::vector<Target> m_candidates;
    std::array<int, 2> m_slotOwners = {-1, -1};
    bool m_lost = false;
};
