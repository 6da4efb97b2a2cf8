/*
 * Holds the changing values of one player's game, where each cracked code shrinks the next heart
 * bonus.
 */
#include "games/detective/bag/DrivingBagRuntimeData.h"

#include "games/detective/bag/DrivingBagStateData.h"

#include <algorithm>

void DrivingBagRuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    RuntimeData::InitDifficultyValues(difficulty);
    attemptsLeft = kStartHearts;
    bonusCounter = kStartBonusCounter;
}

void DrivingBagRuntimeData::GenerateRandomCode(const DrivingBagStateData& state) {
    code = state.GenerateRandomCode();
}

int DrivingBagRuntimeData::TakeExtraHearts() {
    const int extra = std::max(bonusCounter - 1, 0);
    // Two steps down per call, 7 to 5, but 1 stops at 0; later calls go below zero and max keeps
    // the bonus at 0.
    --bonusCounter;
    if (bonusCounter > 0) {
        --bonusCounter;
    }
    return extra;
}

void DrivingBagRuntimeData::AddToHistory(BagCodeSnapshot snapshot, bool correct) {
    if (correct) {
        history.clear();
        return;
    }
    history.insert(history.begin(), std::move(snapshot));
}
