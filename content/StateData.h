#pragma once

#include "content/RailroadTrigger.h"
#include "content/records/XMLObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class LevelData;

// The playable state of a level: loco, controls, start, targets, time and the game's values.
// The games derive their own records and read their own elements on top of these.
class StateData : public XMLObject {
public:
    StateData() = default;
    // Copying keeps the task's set-up and shares the target records; the choices of a run
    // (selected loco, level, difficulty, obstacle, change text, task timings) start afresh.
    StateData(const StateData& other);
    StateData& operator=(const StateData&) = delete;

    void Print() override;
    void SerializeAttributes() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    virtual void InitStateDataAccordingToDifficulty(GameDifficulty difficulty) {}
    virtual void InitStateDataAccordingToDifficultyAndLength(GameDifficulty difficulty, GameLength length) {}
    virtual void GenerateInTaskScene(GameDifficulty difficulty, GameLength length) {}
    // What the task screen generates with: the game's choice, unless the state brings its own.
    virtual void GenerateForTaskScene(GameDifficulty gameDifficulty, GameLength gameLength) {
        GenerateInTaskScene(gameDifficulty, gameLength);
    }
    // The picture the task screen shows in place of the story's track layout; empty: the layout.
    virtual std::string GetTaskBackgroundImageName() const { return {}; }
    virtual std::unique_ptr<StateData> DeepCopy() const;
    // The level that follows the given one in a single game; none when this game has no follow-up.
    virtual std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const;
    // The seconds the task screen names: the driving time, unless the game keeps a time of its own.
    virtual float GetTaskScreenTime() const { return drivingTime; }

    static StateType StringToStateType(const std::string& text);

    LocoType GetSelectedLocoType() const;
    void ResetSelectedLocoType() { selectedLocoType = LocoTypeNone; }
    RailroadTriggerPosition GetRandomPosition() const;
    static RailroadTriggerPosition GetNextPosition(RailroadTriggerPosition position, bool reverse);
    std::string GetLocacedStateName() const;

    StateType type = StateType::None;
    std::string typeName;
    int difficulty = -1;
    std::string backgroundMusic = "background_music.mp3";
    bool showReverse = false;
    bool showTurbo = false;
    LocoType locoType = LocoTypeNone;
    LocoType selectedLocoType = LocoTypeNone;
    bool directionReverse = false;
    float precision = 3.0f;
    float drivingTime = 60.0f;
    RailroadTriggerPosition startPosition = RailroadTriggerPositionNone;
    std::string startName;
    std::vector<std::shared_ptr<RailroadTrigger>> targets;
    std::string changeText;
    LevelData* level = nullptr;
    int targetPropability = 1;
    int fullBreakPropability = 1;
    int buttonPropability = 1;
    int maximumSpeedPropability = 1;
    // Target, full brake, button, maximum speed and the fifth task, in seconds.
    std::array<float, 5> taskTimeLimits = {21.0f, 6.0f, 6.0f, 6.0f, 3.0f};
    int intervall = 20;
    float pauseValue = 5.0f;
    bool showReactionButton0 = true;
    bool showReactionButton1 = true;
    bool showReactionButton2 = true;
    RailroadTriggerPosition obstacle = RailroadTriggerPositionNone;
};
