#pragma once

#include "content/records/XMLObject.h"
#include "engine/base/Geometry.h"

#include <string>

// A station of the track layout: one of the detectors A to E with its button and icons.
class ActionPoint : public XMLObject {
public:
    void Print() override;
    void SerializeAttributes() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override {}

    RailroadTriggerPosition position = static_cast<RailroadTriggerPosition>(0);
    std::string locaName;
    int x = 0;
    int y = 0;
    std::string buttonImage;
    std::string selectedButtonImage;
    engine::Color3B color;
    std::string locationIcon;
    std::string locationIconBlackWhite;
    std::string triggerIcon;
    int rfidTag = -1;
};
