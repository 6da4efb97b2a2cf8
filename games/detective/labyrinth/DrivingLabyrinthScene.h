#pragma once

#include "driving/cab/DrivingBaseScene.h"

#include <memory>

class DrivingLabyrinthCondition;
class DrivingLabyrinthRuntimeData;
class DrivingLabyrinthStateData;
class LabyrinthProgressBar;
class LabyrinthViewController;

// The labyrinth chase: after the computer's drive the child follows the thief from city to city,
// the chase bar showing how close he is, and between the legs finds the way through a maze.
class DrivingLabyrinthScene : public DrivingBaseScene {
public:
    static constexpr int kProgressBarZ = 99999;
    static constexpr int kMazeZ = 100099;

    static DrivingLabyrinthScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingLabyrinthScene(StateData* state, LevelData* level);
    ~DrivingLabyrinthScene() override;

    bool init() override;
    void initConditions() override;
    // The thief's clock is the condition's; the base's driving time plays no part.
    void updateTimer(float dt) override {}
    void updateSpeedViewControllersTime() override {}

    DrivingLabyrinthStateData* GetLabyrinthState() const;
    // The story's own record, else the current player's (the scene's own when the game state has
    // none, as when a level is driven on its own).
    DrivingLabyrinthRuntimeData* GetCurrentPlayersRuntimeData() const;
    void AddEnemyAndPlayerTime(float legTime);
    void SetPlayerTime(float seconds);
    void SetEnemyProgress(float fraction);

    LabyrinthViewController* GetLabyrinthViewController() const { return m_maze; }
    LabyrinthProgressBar* GetProgressBar() const { return m_progressBar; }
    DrivingLabyrinthCondition* GetLabyrinthCondition() const { return m_condition; }

private:
    LabyrinthViewController* m_maze = nullptr;
    LabyrinthProgressBar* m_progressBar = nullptr;
    DrivingLabyrinthCondition* m_condition = nullptr;
    std::unique_ptr<DrivingLabyrinthRuntimeData> m_ownRuntime;
};
