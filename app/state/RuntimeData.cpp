#include "app/state/RuntimeData.h"

#include "app/state/runtime/DrivingBagRuntimeData.h"
#include "app/state/runtime/DrivingBalancingRuntimeData.h"
#include "app/state/runtime/DrivingCluedoRuntimeData.h"
#include "app/state/runtime/DrivingLabyrinthRuntimeData.h"
#include "app/state/runtime/DrivingMemoryRuntimeData.h"
#include "app/state/runtime/DrivingPassengerRuntimeData.h"
#include "app/state/runtime/DrivingPracticeRuntimeData.h"
#include "app/state/runtime/DrivingReactionRuntimeData.h"
#include "app/state/runtime/DrivingShellGameRuntimeData.h"
#include "content/LevelData.h"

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
    default:
        break;
    }
}

void RuntimeData::EarnAttempts(int attempts, int maximum) {
    int total = attemptsLeft + attempts;
    if (maximum > 0 && total > maximum) {
        total = maximum;
    }
    attemptsLeft = total;
}

std::unique_ptr<RuntimeData> RuntimeData::GetRuntimeDataAccordingToLevelData(LevelData* level) {
    const StateTypes type = level != nullptr && level->state ? level->state->type : -1;
    switch (type) {
    case 1:
        return std::make_unique<DrivingBalancingRuntimeData>(level);
    case 2:
        return std::make_unique<DrivingReactionRuntimeData>(level);
    case 3:
        return std::make_unique<DrivingBagRuntimeData>(level);
    case 4:
        return std::make_unique<DrivingLabyrinthRuntimeData>(level);
    case 5:
        return std::make_unique<DrivingMemoryRuntimeData>(level);
    case 6:
        return std::make_unique<DrivingPassengerRuntimeData>(level);
    case 7:
        return std::make_unique<DrivingCluedoRuntimeData>(level);
    case 8:
        return std::make_unique<DrivingShellGameRuntimeData>(level);
    default:
        return std::make_unique<DrivingPracticeRuntimeData>(level);
    }
}
