#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/detective/shell/ShellGameHost.h"

#include <memory>

class DrivingShellCondition;
class DrivingShellGameRuntimeData;

// The shell game: against the clock, every stop at a new station asks whether to check the
// package there; the syndicate watches those who pass by. The clock starts after the countdown.
class DrivingShellGameScene : public DrivingBaseScene, public ShellGameHost {
public:
    static DrivingShellGameScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingShellGameScene(StateData* state, LevelData* level);
    ~DrivingShellGameScene() override;

    bool init() override;
    void initConditions() override;
    void updateTimer(float dt) override;

    // A story's own record; in a game the current player's.
    RuntimeData* GetCurrentPlayersRuntimeData() const;
    DrivingShellCondition* GetShellCondition() const;
    bool IsTimerHeld() const { return m_timerHold; }

    void AskShellQuestion(const std::string& title, const std::string& text,
                          ::CustomCallback* callback) override;
    void HideShellQuestion() override;
    void ShowShellText(const std::string& text, ::CustomCallback* callback) override;
    void OpenPackage(bool holdsLoot) override;
    void WinShellGame() override { WonGame(); }
    void ReleaseTimerHold() override { m_timerHold = false; }

private:
    bool m_timerHold = true;
    std::unique_ptr<DrivingShellGameRuntimeData> m_storyRuntime;
};
