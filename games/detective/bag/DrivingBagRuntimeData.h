#pragma once

#include "app/state/RuntimeData.h"
#include "games/detective/bag/BagCodeSnapshot.h"
#include "games/detective/bag/BagData.h"

#include <vector>

class DrivingBagStateData;

// A player's results in the bag code game. The hearts are the base record's attempts: 7 from
// InitDifficultyValues on.
class DrivingBagRuntimeData : public RuntimeData {
public:
    static constexpr int kStartHearts = 7;
    static constexpr int kStartBonusCounter = 7;

    using RuntimeData::RuntimeData;

    void InitDifficultyValues(GameDifficulty difficulty) override;

    void GenerateRandomCode(const DrivingBagStateData& state);
    // Points for the code just cracked, counted before the counters move on: the number of this
    // code plus the hearts left.
    int PointsForCrackedCode() const { return codesSolved + 1 + GetAttemptsLeft(); }
    // The extra hearts a cracked code brings (7, 5, 3, 1 ... give 6, 4, 2, 0); the counter moves on.
    int TakeExtraHearts();
    bool CollectedAllCodes() const { return codesSolved >= codesToSolve; }
    // The attempt goes first; a cracked code starts a fresh history.
    void AddToHistory(BagCodeSnapshot snapshot, bool correct);

    // Source of the extra hearts for a cracked code.
    int bonusCounter = kStartBonusCounter;
    int codesToSolve = 1;
    int codesSolved = 0;
    std::vector<BagData> code;
    // Attempts since the last cracked code, newest first.
    std::vector<BagCodeSnapshot> history;
};
