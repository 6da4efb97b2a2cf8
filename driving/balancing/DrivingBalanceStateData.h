#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the balancing game; the game adds its own elements and rules to the shared ones.
class DrivingBalanceStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingBalanceStateData>(*this);
    }
};
