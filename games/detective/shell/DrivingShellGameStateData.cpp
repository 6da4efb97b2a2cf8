/*
 * Holds the shell game's numbers per difficulty and derives each follow-up level from the one
 * before. InitStateDataAccordingToDifficulty fills a first level or a story; GetNextRandomLevel
 * copies the state, then raises the chances and cuts the time. The two static helpers leave the
 * level alone if either state is missing or of another type.
 */
#include "games/detective/shell/DrivingShellGameStateData.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"

DrivingShellGameStateData::DrivingShellGameStateData(const DrivingShellGameStateData& other)
    : StateData(other), packages(other.packages), syndicateChance1(other.syndicateChance1),
      syndicateChance2(other.syndicateChance2), syndicateChance3(other.syndicateChance3) {}

int DrivingShellGameStateData::GetPackagesAccordingToDifficulty(GameDifficulty difficulty) {
    switch (difficulty) {
    case 0:
        return 15;
    case 1:
        return 20;
    case 2:
        return 25;
    default:
        return 1;
    }
}

std::string DrivingShellGameStateData::FillPackages(const std::string& rules, GameDifficulty difficulty) {
    std::string text = rules;
    const size_t at = text.find("%s");
    // Only the first placeholder is filled, so at difficulty 1 it becomes "20"; a text without one
    // comes back unchanged.
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(GetPackagesAccordingToDifficulty(difficulty)));
    }
    return text;
}

void DrivingShellGameStateData::InitStateDataAccordingToDifficulty(GameDifficulty difficulty) {
    StateData::InitStateDataAccordingToDifficulty(difficulty);
    GOD* god = GOD::Instance();
    if (!god->IsStory()) {
        // Follow-up levels of a single game keep what the level before them made of them.
        const RuntimeData* runtime = god->GetCurrentPlayersRuntimeData();
        // Setting the table values again would undo the raised chances' companion, the shortened
        // driving time, from level 2 on.
        if (runtime != nullptr && runtime->level != nullptr && runtime->level->id > 1) {
            return;
        }
    }
    packages = GetPackagesAccordingToDifficulty(difficulty);
    static const int kDrivingTimes[] = {180, 210, 240};
    static const int kFirstMoves[] = {80, 100, 100};
    // Keeps the index inside the three-entry tables; at other difficulties the time and first
    // moves stay as they are.
    if (difficulty >= 0 && difficulty <= 2) {
        drivingTime = static_cast<float>(kDrivingTimes[difficulty]);
        firstMoves = kFirstMoves[difficulty];
    }
}

std::unique_ptr<LevelData> DrivingShellGameStateData::GetNextRandomLevel(const LevelData* level) const {
    if (level == nullptr || !level->state) {
        return nullptr;
    }
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*level);
    next->state = level->state->DeepCopy();
    // The copied state must point to its new level, not to the one it was copied from.
    next->state->level = next.get();
    ShellDeepCopy(next.get(), level);
    // Runs last, because ShellDeepCopy writes the old chances unraised and would overwrite the
    // increase.
    IncreaseDifficulty(next.get(), level);
    return next;
}

void DrivingShellGameStateData::ShellDeepCopy(LevelData* level, const LevelData* previous) {
    auto* state = level != nullptr ? dynamic_cast<DrivingShellGameStateData*>(level->state.get()) : nullptr;
    const auto* old =
        previous != nullptr ? dynamic_cast<const DrivingShellGameStateData*>(previous->state.get()) : nullptr;
    if (state == nullptr || old == nullptr) {
        return;
    }
    state->packages = old->packages;
    state->syndicateChance1 = old->syndicateChance1;
    state->syndicateChance2 = old->syndicateChance2;
    state->syndicateChance3 = old->syndicateChance3;
    // Follow-up levels start at 80 even where the difficulty gave the first level 100.
    state->firstMoves = kInitialFirstMoves;
}

void DrivingShellGameStateData::IncreaseDifficulty(LevelData* level, const LevelData* previous) {
    auto* state = level != nullptr ? dynamic_cast<DrivingShellGameStateData*>(level->state.get()) : nullptr;
    const auto* old =
        previous != nullptr ? dynamic_cast<const DrivingShellGameStateData*>(previous->state.get()) : nullptr;
    if (state == nullptr || old == nullptr) {
        return;
    }
    // Reckoned from the previous level's state, not from the drift of its drive: chances 3, 2, 1
    // become 6, 4, 2 and 180 seconds become 165.
    state->syndicateChance1 = old->syndicateChance1 + 3;
    state->syndicateChance2 = old->syndicateChance2 + 2;
    state->syndicateChance3 = old->syndicateChance3 + 1;
    state->drivingTime = old->drivingTime - kDrivingTimeStep;
}
