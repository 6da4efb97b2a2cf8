#pragma once

#include "app/state/RuntimeData.h"

// A player's results in the bag code game.
class DrivingBagRuntimeData : public RuntimeData {
public:
    using RuntimeData::RuntimeData;

    // Source of the extra hearts for a cracked code.
    int bonusCounter = 7;
    int codesToSolve = 1;
    int codesSolved = 0;
};
