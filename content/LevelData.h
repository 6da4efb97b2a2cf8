#pragma once

#include "content/AnimationData.h"
#include "content/StateData.h"
#include "content/records/XMLObject.h"

#include <memory>
#include <string>
#include <vector>

class StoryData;

// One level of a line: an optional start animation, one playable state, an optional end
// animation, and the step machine that leads through them to the next level.
class LevelData : public XMLObject {
public:
    void Print() override;
    void SerializeAttributes() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    void StartLevel();
    void GoToNextState(XMLObject* finished);
    void UnlockLevel(const std::string& playerId);
    bool IsUnlocked(const std::string& playerId) const;

    static std::unique_ptr<LevelData> RandomLevel(const LevelData* level);
    // The level after this one in a game line: the next id, named "Level " + id, of the same line,
    // without a state yet.
    static std::unique_ptr<LevelData> FollowingLevel(const LevelData& level);
    static std::unique_ptr<LevelData> RandomDrivingReactionLevel(const LevelData* level);

    int id = -1;
    std::string name;
    int newFeature = -1;
    bool hideInLevelOverview = false;
    std::unique_ptr<AnimationData> startAnimation;
    std::unique_ptr<AnimationData> endAnimation;
    std::unique_ptr<StateData> state;
    std::vector<RailroadTriggerPosition> triggerPositions;
    LevelData* previousLevel = nullptr;
    LevelData* nextLevel = nullptr;
    StoryData* story = nullptr;
    bool newFeatureShown = false;
    bool firstGameShown = false;

private:
    void OpenAnimation(AnimationData* animation);
    void FinishLine();
    bool IsSkippedByTrigger() const;
};
