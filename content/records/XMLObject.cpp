/*
 * Implements the shared parse sequence for XML records and the conversions from text to typed
 * values. ParseXMLElement stores the attributes, then calls SerializeAttributes and finally passes
 * the child elements on in document order, so a record can rely on its own fields when its
 * children arrive. The conversions report no errors: unreadable text becomes false, 0 or -1.
 */
#include "content/records/XMLObject.h"

#include <tinyxml2.h>

#include <array>
#include <sstream>

void XMLObject::ParseXMLElement(tinyxml2::XMLElement* element) {
    if (element == nullptr) {
        return;
    }
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        // The map isn't cleared first, so parsing a second element into the same record overwrites
        // equal names and keeps the others.
        attributes[attribute->Name()] = attribute->Value();
    }
    SerializeAttributes();
    for (tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        SerializeChildNode(child->Name(), child);
    }
}

bool XMLObject::StringToBool(const std::string& text) {
    // The match is exact: "True" and "1" both give false.
    return text == "true";
}

// Reads a leading number and ignores what follows: "12px" gives 12, while "abc" or a number too
// large for int gives 0.
int XMLObject::StringToInt(const std::string& text) {
    std::istringstream stream(text);
    int value = 0;
    if (!(stream >> value)) {
        return 0;
    }
    return value;
}

float XMLObject::StringToFloat(const std::string& text) {
    std::istringstream stream(text);
    float value = 0.0f;
    if (!(stream >> value)) {
        return 0.0f;
    }
    return value;
}

StoryPackage XMLObject::StringToStoryPackage(const std::string& text) {
    return StringToInt(text);
}

AnimationPosition XMLObject::StringToAnimationPosition(const std::string& text) {
    return StringToInt(text);
}

RailroadTriggerPosition XMLObject::StringToRailroadTriggerPosition(const std::string& text) {
    return static_cast<RailroadTriggerPosition>(StringToInt(text));
}

LocoType XMLObject::StringToLocoType(const std::string& text) {
    return static_cast<LocoType>(StringToInt(text));
}

AnimationMode XMLObject::StringToAnimationMode(const std::string& text) {
    static const std::array<const char*, 19> names = {
        "FadeIn",  "FadeOut",  "MoveBy", "MoveTo",   "JumpBy",  "JumpTo",           "ScaleBy",
        "ScaleTo", "RotateTo", "Show",   "Hide",     "Blink",   "ToggleVisibility", "FadeTo",
        "TintBy",  "TintTo",   "Place",  "BezierBy", "BezierTo"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) {
            // The position in the list is the value, so the order must match the numbers of
            // AnimationMode: "MoveTo" gives 3.
            return static_cast<AnimationMode>(i);
        }
    }
    return -1;
}

std::string XMLObject::ElementText(const tinyxml2::XMLElement* element) {
    // GetText can return null, from which a std::string must not be built.
    const char* text = element != nullptr ? element->GetText() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

std::string XMLObject::AttributeValue(const std::string& name) const {
    auto found = attributes.find(name);
    return found != attributes.end() ? found->second : std::string();
}
