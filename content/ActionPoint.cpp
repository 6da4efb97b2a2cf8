/*
 * Fills a station from its XML attributes and prints it. Only id is checked for presence, so a
 * station without one keeps position 0, which is itself a valid station.
 */
#include "content/ActionPoint.h"

#include <iostream>

void ActionPoint::Print() {
    std::cout << "ActionPoint " << static_cast<int>(position) << " " << locaName << " (" << x << ", " << y
              << ") tag " << rfidTag << std::endl;
}

void ActionPoint::SerializeAttributes() {
    if (attributes.count("id") != 0) {
        position = StringToRailroadTriggerPosition(attributes["id"]);
    }
    locaName = AttributeValue("locaName");
    x = StringToInt(AttributeValue("x"));
    y = StringToInt(AttributeValue("y"));
    buttonImage = AttributeValue("thumb");
}
