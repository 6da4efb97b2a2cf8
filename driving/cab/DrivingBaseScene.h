#pragma once

#include "driving/cab/RailRoadLandscape.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "menus/frame/Menu_BaseScene.h"

#include <array>
#include <deque>
#include <memory>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine
class BaseCondition;
class CabDashboard;
class DisplayTextImageViewController;
class DriveKeyControl;
class LevelData;
class LifeViewController;
class LocoData;
class LocoDataProcessor;
class ReverseController;
class RuntimeData;
class SpeedController;
class SpeedViewController;
class StateData;
class TriggerButton;
class TurboController;

// The driver's cabin over a landscape whose track scrolls at the loco's speed, with the drive
// controls and widgets. It runs the driving state's steps one at a time from a queue; an empty
// queue wins the state, a step or the driving time can lose it.
class DrivingBaseScene : public Menu_BaseScene, public DrivingConditionHost {
public:
    static constexpr int kLandscapeZ = -9998;
    static constexpr int kLandscapeOverlayZ = 1000;
    static constexpr int kCabinZ = 30000;
    static constexpr int kControlsZ = 100009;
    static constexpr int kLostLocoZ = 100049;
    static constexpr int kTextViewZ = 100099;
    static constexpr float kFastSoundKmh = 80.0f;
    static constexpr float kLightButtonMargin = 12.0f;

    // How the running or last driving state came out (not ended while one runs), for scripts and tests.
    struct Result {
        bool ended = false;
        bool won = false;
        std::string reason;
    };
    static const Result& GetLastResult();

    DrivingBaseScene(StateData* state, LevelData* level);
    ~DrivingBaseScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual void initConditions();
    virtual void updateTimer(float dt);
    virtual void updateSpeedViewControllersTime();
    // The driving time has run out while the child drives: lost, unless the game is won by lasting.
    virtual void DrivingTimeRanOut();
    virtual void WonGame();
    // A won round outside the stories: the valuation screen of the state's game.
    void OpenValuationScreen();
    void LostGame(std::string reason) override;

    void RailroadTriggerAChanged(engine::Ref* occupied) override;
    void RailroadTriggerBChanged(engine::Ref* occupied) override;
    void RailroadTriggerCChanged(engine::Ref* occupied) override;
    void RailroadTriggerDChanged(engine::Ref* occupied) override;
    void RailroadTriggerEChanged(engine::Ref* occupied) override;
    void DisplayTextImageViewVisabilityChanged(bool visible) override;

    void NoLocoOnTrackNotification(engine::Ref* object);
    void LocoBackOnTrackNotification(engine::Ref* object);
    void ApplicationWillEnterBackground(engine::Ref* object);
    // The loco stops at once, the lever goes to neutral and the drive waits for the child's tap.
    void EmergencyStopPressed() override;
    bool IsEmergencyStopped() const { return m_emergencyStopped; }

    // Queues a step; the queue keeps it until it has run (or the scene leaves).
    void QueueCondition(BaseCondition* condition);
    void PopFromConditionQueue() override;
    void PauseGame(bool paused) { m_paused = paused; }
    bool isGamePaused() const { return m_paused; }
    void ActivateSpeedControler(bool active) override { m_speedControlActive = active; }
    bool IsSpeedControlActive() const { return m_speedControlActive; }
    void SetSpeedControlsVisibile(bool visible) override;
    void disableAllUIElements();
    void enableAllUIElements();
    void PrecisionViewControllerSetVisible(bool visible) override;
    RuntimeData* GetRuntimeData() const;
    void SetLocoDataAndDriverCabinAccordingToCurrentPlayer();
    float ScaleAcordingToYPosition(float y) const { return 1.0f - y / m_vanishingPoint.y; }
    void addLightButton();
    void LightButtonPressed(engine::Ref* sender);

    // The steps' view of the scene.
    bool IsTriggerOccupied(RailroadTriggerPosition position) const override;
    StateData* GetConditionState() const override { return m_state; }
    StoryData* GetConditionStory() const override { return GetStoryData(); }
    LocoDataProcessor* GetLocoDataProcessor() const override { return m_locoProcessor.get(); }
    NextGoalViewController* GetNextGoalViewController() const override { return m_nextGoalView; }
    PrecisionViewController* GetPrecisionViewController() const override { return m_precisionView; }
    void AddTotalStoppingTime(float seconds) override { m_totalStoppingTime += seconds; }

    // The scrolling track and landscape.
    void UpdateRailRoad(float dt, int kmh);
    void SpawnRailRoadPart();
    void UpdateProp(float dt, int kmh);
    void SpawnRandomProp();
    void InitializeRails();

    StateData* GetState() const { return m_state; }
    LevelData* GetLevel() const { return m_level; }
    BaseCondition* GetCurrentCondition() const { return m_currentCondition; }
    std::size_t GetQueuedConditionCount() const { return m_conditions.size(); }
    float GetTimer() const { return m_timer; }
    // A game that sets its driving time after the scene was built starts the clock from it.
    void SetTimer(float seconds) { m_timer = seconds; }
    float GetTotalStoppingTime() const { return m_totalStoppingTime; }
    const engine::Vec2& GetVanishingPoint() const { return m_vanishingPoint; }
    float GetFarLine() const { return m_vanishingPoint.y - 40.0f; }
    RailRoadLandscape* GetLandscape() const { return m_landscape; }
    int GetRailSpawnLine() const { return m_landscape->GetRailSpawnLine(); }
    const RailRoadLandscape::VisualObjects& GetActiveRails() const { return m_landscape->GetActiveRails(); }
    std::size_t GetRailPoolSize() const { return m_landscape->GetRailPoolSize(); }
    const RailRoadLandscape::VisualObjects& GetActiveProps() const { return m_landscape->GetActiveProps(); }
    std::size_t GetPropPoolSize() const { return m_landscape->GetPropPoolSize(); }
    const std::string& GetCurrentLoopSound() const { return m_currentLoopSound; }
    SpeedController* GetSpeedController() const { return m_speedController; }
    ReverseController* GetReverseController() const { return m_reverseController; }
    DriveKeyControl* GetDriveKeyControl() const { return m_keyControl; }
    TurboController* GetTurboController() const { return m_turboController; }
    SpeedViewController* GetSpeedViewController() const { return m_speedView; }
    LifeViewController* GetLifeViewController() const { return m_lifeView; }
    DisplayTextImageViewController* GetDisplayTextImageViewController() const { return m_textView; }
    TriggerButton* GetLightButton() const { return m_lightButton; }
    engine::Label* GetLostLocoLabel() const { return m_lostLocoLabel; }
    engine::Sprite* GetDriverCabin() const { return m_driverCabin; }
    CabDashboard* GetCabDashboard() const { return m_dashboard; }

private:
    void SetSelectedLocoType();
    void BuildWidgets();
    void TriggerChanged(RailroadTriggerPosition position, engine::Ref* occupied);
    void UpdateDriveSound();
    void UpdateDashboard(float dt);
    void PlayLoopSound(const std::string& file, float gain);
    void DropOwnObservers();
    void EndState(bool won, const std::string& reason);
    void SetAIDriveLabelVisible(bool visible);
    static std::string CabinImage(const StoryData* story, int locoType);

    StateData* m_state;
    LevelData* m_level;
    std::deque<BaseCondition*> m_conditions;
    BaseCondition* m_currentCondition = nullptr;
    std::array<bool, 5> m_triggerOccupancy{};
    bool m_speedControlActive = false;
    bool m_paused = false;
    // Held apart from m_paused: the station coming back must not end an emergency stop.
    bool m_emergencyStopped = false;
    bool m_ended = false;
    float m_timer = -1.0f;
    float m_totalStoppingTime = 0.0f;
    LocoData* m_locoData = nullptr;
    std::unique_ptr<LocoDataProcessor> m_locoProcessor;
    std::string m_slowDriveSound;
    std::string m_fastDriveSound;
    std::string m_currentLoopSound;
    int m_currentLoopSoundId = -1;

    SpeedController* m_speedController = nullptr;
    TurboController* m_turboController = nullptr;
    ReverseController* m_reverseController = nullptr;
    DriveKeyControl* m_keyControl = nullptr;
    SpeedViewController* m_speedView = nullptr;
    NextGoalViewController* m_nextGoalView = nullptr;
    PrecisionViewController* m_precisionView = nullptr;
    LifeViewController* m_lifeView = nullptr;
    DisplayTextImageViewController* m_textView = nullptr;
    engine::Sprite* m_driverCabin = nullptr;
    CabDashboard* m_dashboard = nullptr;
    TriggerButton* m_lightButton = nullptr;
    engine::Label* m_lostLocoLabel = nullptr;

    engine::Vec2 m_vanishingPoint;
    RailRoadLandscape* m_landscape = nullptr;
};
