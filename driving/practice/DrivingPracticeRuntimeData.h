#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the practice drive and free driving.
class DrivingPracticeRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;
};
