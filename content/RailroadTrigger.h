#pragma once

#include "link/RailroadTriggerPosition.h"

#include <string>

// A station a state drives to, as a line file names it.
struct RailroadTrigger {
    RailroadTriggerPosition position = RailroadTriggerPositionNone;
    std::string name;
};
