/*
 * Draws the following round of a practice game from the one just played. GetNextRandomLevel makes
 * the next level, gives it a deep copy of the played state, and IncreaseDifficulty then changes
 * that copy by one random step: an extra stop, finer precision or less driving time. The new round
 * sets off where the last one ended, towards freshly drawn stops.
 */
#include "driving/practice/DrivingPracticeStateData.h"

#include "content/LevelData.h"
#include "content/Localization.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// Extra stops beyond the first are undone, and the driving time they brought with them.
void DropExtraStops(StateData& state, int& extraStops) {
    if (extraStops == 1 || extraStops == 2) {
        state.drivingTime -= 5.0f * static_cast<float>(extraStops);
    }
    extraStops = 0;
}

} // namespace

std::unique_ptr<LevelData> DrivingPracticeStateData::GetNextRandomLevel(const LevelData* level) const {
    if (level == nullptr) {
        return nullptr;
    }
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*level);
    if (next->id == 6) {
        next->newFeature = 13;
    } else if (next->id == 7) {
        next->newFeature = 14;
    }
    next->state = DeepCopy();
    // The back pointer must name the new level, not the one the copy was taken from.
    next->state->level = next.get();
    IncreaseDifficulty(next.get(), level);
    return next;
}

void DrivingPracticeStateData::IncreaseDifficulty(LevelData* newLevel, const LevelData* previousLevel) {
    StateData& state = *newLevel->state;
    const StateData& previous = *previousLevel->state;
    state.directionReverse = lrand48() % 2 == 1;
    // The last stop becomes the new start; if there were no stops, the copied start stays.
    if (!previous.targets.empty()) {
        state.startPosition = previous.targets.back()->position;
        state.startName = previous.targets.back()->name;
    }
    long step = lrand48() % 3;
    int extraStops = static_cast<int>(previous.targets.size()) - 1;
    if (previous.targets.size() == 1) {
        extraStops = 0;
    } else if (step == 0 && extraStops >= 2) {
        // Three stops are the most: a harder round then asks for finer or quicker stopping.
        step = 1 + lrand48() % 2;
    }
    if (step == 0) {
        extraStops += 1;
        state.drivingTime += 5.0f;
        state.changeText = L("stopping_station") + " +1";
    } else if (step == 1) {
        DropExtraStops(state, extraStops);
        state.precision = std::max(0.3f, state.precision - 0.2f);
        state.changeText = L("precision") + " -" + "0.2" + " " + L("seconds");
    } else {
        // From three stops and 30 seconds this makes one stop and 18 seconds: 10 go with the two
        // dropped stops, then 2 more.
        DropExtraStops(state, extraStops);
        state.drivingTime = std::max(1.0f, state.drivingTime - 2.0f);
        state.changeText = L("driving_time") + " -" + std::to_string(2) + " " + L("seconds");
    }
    const int stops = extraStops == 1 || extraStops == 2 ? extraStops + 1 : 1;
    state.targets.clear();
    // The stops form a chain: each position is drawn from the one before it, in the one direction
    // chosen above for the round.
    RailroadTriggerPosition from = state.startPosition;
    for (int i = 0; i < stops; ++i) {
        auto target = std::make_shared<RailroadTrigger>();
        target->position = StateData::GetNextPosition(from, state.directionReverse);
        from = target->position;
        state.targets.push_back(std::move(target));
    }
}
