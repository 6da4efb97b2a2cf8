#pragma once

#include "content/records/ContentTypes.h"
#include "link/LocoType.h"
#include "link/RailroadTriggerPosition.h"

#include <map>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

// Base of every record read from XML: keeps the element's raw attributes, lets the record pick its
// typed fields from them and hands each child element to the record.
class XMLObject {
public:
    virtual ~XMLObject() = default;

    virtual void ParseXMLElement(tinyxml2::XMLElement* element);
    virtual void Print() = 0;
    virtual void SerializeAttributes() = 0;
    virtual void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) = 0;

    static bool StringToBool(const std::string& text);
    static int StringToInt(const std::string& text);
    static float StringToFloat(const std::string& text);
    static StoryPackage StringToStoryPackage(const std::string& text);
    static AnimationPosition StringToAnimationPosition(const std::string& text);
    static RailroadTriggerPosition StringToRailroadTriggerPosition(const std::string& text);
    static LocoType StringToLocoType(const std::string& text);
    static AnimationMode StringToAnimationMode(const std::string& text);

    // The element's text, or "" when it has none.
    static std::string ElementText(const tinyxml2::XMLElement* element);
    // The attribute's value, or "" when the element lacks it.
    std::string AttributeValue(const std::string& name) const;

    std::map<std::string, std::string> attributes;
};
