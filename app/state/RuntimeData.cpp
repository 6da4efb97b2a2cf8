/*
 * Holds a player's attempt counting and picks the runtime record for a level by its state type,
 * ending at the plain base record if no creator is registered.
 */
#include "app/state/RuntimeData.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"

void RuntimeData::InitDifficultyValues(GameDifficulty difficulty) {
    switch (difficulty) {
    case 0:
        attemptsLeft = 5;
        break;
    case 1:
        attemptsLeft = 3;
        break;
    case 2:
        attemptsLeft = 1;
        break;
    // Any other difficulty, such as GameSetup's initial -1, leaves attemptsLeft unchanged.
    default:
        break;
    }
}

void RuntimeData::EarnAttempts(int attempts, int maximum) {
    int total = attemptsLeft + attempts;
    // A maximum of 0 or less means no cap; with 4 left, earning 3 under a maximum of 5 gives 5.
    if (maximum > 0 && total > maximum) {
        total = maximum;
    }
    attemptsLeft = total;
}

std::unique_ptr<RuntimeData> RuntimeData::GetRuntimeDataAccordingToLevelData(LevelData* level) {
    const StateTypeRegistry* registry = StateTypeRegistry::Instance();
    // A null level or one without a state gives a null row, so it takes the fallback below.
    const StateTypeRow* row = level != nullptr && level->state ? registry->Find(level->state->type) : nullptr;
    if (row == nullptr || !row->createRuntimeData) {
        // Every state without results of its own keeps the practice drive's.
        row = registry->Find(StateType::Practice);
    }
    if (row == nullptr || !row->createRuntimeData) {
        return std::make_unique<RuntimeData>(level);
    }
    return row->createRuntimeData(level);
}
