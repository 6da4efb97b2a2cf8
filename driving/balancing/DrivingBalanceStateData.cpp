/*
 * Collects the task pictures from the "explanation" element and leaves other elements to the
 * practice drive's reader.
 */
#include "driving/balancing/DrivingBalanceStateData.h"

#include <tinyxml2.h>

void DrivingBalanceStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name != "explanation") {
        DrivingPracticeStateData::SerializeChildNode(std::move(name), child);
        return;
    }
    for (tinyxml2::XMLElement* picture = child->FirstChildElement(); picture != nullptr;
         picture = picture->NextSiblingElement()) {
        // The children's names do not matter, and their order is kept.
        taskPictures.push_back(ElementText(picture));
    }
}
