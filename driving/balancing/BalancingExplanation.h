#pragma once

#include "driving/flow/DriveToStart.h"
#include "menus/frame/Menu_BaseScene.h"

class AIDriveToPositionCondition;
class DrivingBalanceStateData;
class LevelData;
class StoryData;

// Before a balancing drive: the pictures of the task to place on the wagon, page by page, while the
// computer brings the loco to the start. OK, shown once the loco is there, leads to the task scene.
class BalancingExplanation : public Menu_BaseScene {
public:
    static BalancingExplanation* create(StoryData* story, LevelData* level);
    static engine::Scene* createScene(StoryData* story, LevelData* level);
    BalancingExplanation(StoryData* story, LevelData* level);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void CustomCallbackCall() override;
    void RailroadTriggerAChanged(engine::Ref* occupied) override;
    void RailroadTriggerBChanged(engine::Ref* occupied) override;
    void RailroadTriggerCChanged(engine::Ref* occupied) override;

    AIDriveToPositionCondition* GetComputerDrive() const { return m_driveToStart.Get(); }

private:
    StoryData* m_story;
    LevelData* m_level;
    DrivingBalanceStateData* m_state;
    DriveToStart m_driveToStart;
    bool m_leaving = false;
};
