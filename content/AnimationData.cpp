/*
 * Reads a sequence and its actions. Each child element becomes an action, appended in file order,
 * even when its name is unknown and its kind therefore -1; an absent transitionDuration keeps the
 * default.
 */
#include "content/AnimationData.h"

#include <iostream>

void AnimationData::Print() {
    std::cout << "Animation " << id << " (" << type << ") " << actions.size() << " actions" << std::endl;
}

void AnimationData::SerializeAttributes() {
    id = AttributeValue("id");
    type = AttributeValue("type");
    if (attributes.count("transitionDuration") != 0) {
        transitionDuration = StringToFloat(attributes["transitionDuration"]);
    }
}

void AnimationData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    auto action = std::make_unique<AnimationActionData>(name);
    action->ParseXMLElement(child);
    actions.push_back(std::move(action));
}
