#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the practice drive; the game adds its own elements and rules to the shared ones.
class DrivingPracticeStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingPracticeStateData>(*this);
    }
};
