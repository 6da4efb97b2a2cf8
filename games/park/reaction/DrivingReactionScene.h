#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/park/reaction/DrivingReactionHost.h"

#include <array>

class DrivingReactionCondition;
class PrecisionImageViewController;
class ReactionButtonViewController;
class ReactionKeyControl;
class StarCountViewController;
class TargetCompletedViewController;

// The reaction game's drive: random tasks while the child drives, shown as cards at the left edge and
// on the button panel; lasting the driving time wins, running out of lives loses.
class DrivingReactionScene : public DrivingBaseScene, public DrivingReactionHost {
public:
    static constexpr int kIndicatorZ = 30002;
    static constexpr int kPanelZ = 99999;
    static constexpr int kTargetCompletedZ = 100001;
    static constexpr int kStoryLives = 5;
    static constexpr float kIndicatorScale = 0.6f;

    static DrivingReactionScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    using DrivingBaseScene::DrivingBaseScene;

    bool init() override;
    void initConditions() override;
    void WonGame() override;
    void DrivingTimeRanOut() override;

    // The running reaction step, or none before the countdown has ended.
    DrivingReactionCondition* GetReactionCondition() const;
    ReactionButtonViewController* GetButtonPanel() const { return m_panel; }
    StarCountViewController* GetStarCount() const { return m_starCount; }
    PrecisionImageViewController* GetTaskIndicator(int task) const;

    int GetReactionSpeedKmh() const override;
    int GetReactionTopSpeedKmh() const override;
    void ShowTaskIndicator(int task, int slot) override;
    void HideTaskIndicator(int task) override;
    void SetTaskIndicatorPercentage(int task, float fraction) override;
    void SetStationIndicatorImage(const std::string& image) override;
    int ActivateRandomReactionButton() override;
    int GetActiveReactionButton() const override;
    void HideReactionButtons() override;
    void ShowAttemptsLeft(int attempts) override;
    int RemoveStoryLife() override;

private:
    void BuildReactionWidgets();
    bool Turbo() const;
    float SlotY(int slot) const;

    StarCountViewController* m_starCount = nullptr;
    TargetCompletedViewController* m_targetCompleted = nullptr;
    ReactionButtonViewController* m_panel = nullptr;
    ReactionKeyControl* m_panelKeys = nullptr;
    // By task (DrivingReactionCondition::Target); the button task has the panel instead.
    std::array<PrecisionImageViewController*, 5> m_indicators{};
    int m_storyLives = kStoryLives;
};
