#pragma once

#include "content/StateData.h"

#include <memory>

// State record of the labyrinth chase; the game adds its own elements and rules to the shared ones.
class DrivingLabyrinthStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingLabyrinthStateData>(*this);
    }
};
