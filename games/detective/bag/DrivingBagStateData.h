#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the bag code game; the game adds its own elements and rules to the shared ones.
class DrivingBagStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingBagStateData>(*this);
    }
};
