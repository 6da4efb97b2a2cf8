#pragma once

#include "link/RailroadTriggerPosition.h"

// One waiting or riding passenger. A troublemaker has neither destination nor seat.
struct PassengerData {
    RailroadTriggerPosition destination = RailroadTriggerPositionNone;
    float waitedTime = -1.0f;
    float patience = -1.0f;
    int seat = -1;
};
