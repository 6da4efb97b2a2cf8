#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/park/memory/MemoryGameHost.h"

#include <memory>

class DrivingMemoryCondition;
class DrivingMemoryRuntimeData;
class DrivingMemoryStateData;

// The memory game's cab: no time limit, the turns left in the lives display, and the rounds of
// reverse drive, card comparison and delivery at E after the countdown.
class DrivingMemoryScene : public DrivingBaseScene, public MemoryGameHost {
public:
    static DrivingMemoryScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingMemoryScene(StateData* state, LevelData* level);
    ~DrivingMemoryScene() override;

    bool init() override;
    void initConditions() override;
    // The game has no time limit.
    void updateTimer(float dt) override {}
    void updateSpeedViewControllersTime() override {}

    void PushText(const std::string& text, ::CustomCallback* callback) override;
    void AskQuestion(const std::string& title, const std::string& text, ::CustomCallback* callback) override;
    void HideQuestion() override;
    // In a story the scene's own record, else the one the game state keeps for the player.
    RuntimeData* GetCurrentPlayersRuntimeData() override;
    void ShowLives(int lives) override;
    // With several players the next one takes over loco and cab; everyone sees whose turns are shown.
    void ChangeToNextPlayer() override;

    DrivingMemoryCondition* GetMemoryCondition() const;
    DrivingMemoryStateData* GetMemoryState() const { return m_memoryState; }

private:
    DrivingMemoryStateData* m_memoryState;
    std::unique_ptr<DrivingMemoryRuntimeData> m_storyRuntimeData;
};
