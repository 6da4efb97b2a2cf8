#pragma once

#include "content/records/ContentTypes.h"
#include "content/StateData.h"

#include <memory>

// State record of the memory game; the game adds its own elements and rules to the shared ones.
class DrivingMemoryStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingMemoryStateData>(*this);
    }

    // Short 7, medium 10, long 13; any other length 1.
    static int GetNumberOfPairsAccordingToGameLength(GameLength length) {
        switch (length) {
        case 0:
            return 7;
        case 1:
            return 10;
        case 2:
            return 13;
        default:
            return 1;
        }
    }
};
