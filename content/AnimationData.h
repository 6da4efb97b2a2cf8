#pragma once

#include "content/AnimationActionData.h"
#include "content/records/XMLObject.h"

#include <memory>
#include <string>
#include <vector>

// One animated story sequence of a level: its transition and its ordered actions.
class AnimationData : public XMLObject {
public:
    void Print() override;
    void SerializeAttributes() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    bool IsStartAnimation() const { return type.empty() || type == "start"; }
    bool IsEndAnimation() const { return type == "end"; }

    std::string id;
    std::string type;
    float transitionDuration = 0.5f;
    std::vector<std::unique_ptr<AnimationActionData>> actions;
};
