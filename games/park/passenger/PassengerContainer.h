#pragma once

#include "games/park/passenger/PassengerData.h"

#include <memory>
#include <vector>

// The passengers waiting at one station, and the troublemaker waiting there, if any.
class PassengerContainer {
public:
    std::vector<std::unique_ptr<PassengerData>> waiting;
    std::unique_ptr<PassengerData> troublemaker;
};
