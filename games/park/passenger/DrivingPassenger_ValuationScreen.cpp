/*
 * Adds up the result of a won passenger game and words it for the player. Points and text draw on
 * the same three parts, so a change to one of them must be made in both. The hearts announced for
 * the next level come from the level's state instead and do not count as points.
 */
#include "games/park/passenger/DrivingPassenger_ValuationScreen.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerStateData.h"

#include <algorithm>

int DrivingPassenger_ValuationScreen::Stars() const {
    // Runtime data of another game, or none at all, counts as zero stars.
    const auto* runtime = dynamic_cast<const DrivingPassengerRuntimeData*>(GetRuntimeData());
    return runtime != nullptr ? runtime->stars : 0;
}

int DrivingPassenger_ValuationScreen::HeartsLeft() const {
    const RuntimeData* runtime = GetRuntimeData();
    // An attempt count below zero must not take points away.
    return runtime != nullptr ? std::max(runtime->GetAttemptsLeft(), 0) : 0;
}

int DrivingPassenger_ValuationScreen::CalculatePoints() {
    // 3 points for the level, 5 stars and 2 hearts left make 10.
    return GetPointsForLevel() + Stars() + HeartsLeft();
}

int DrivingPassenger_ValuationScreen::GetEarnedHearts() {
    const RuntimeData* runtime = GetRuntimeData();
    // Each step to the state may be missing; then no new hearts are given and the text leaves out
    // their line.
    const LevelData* level = runtime != nullptr ? runtime->level : nullptr;
    const auto* state =
        level != nullptr ? dynamic_cast<const DrivingPassengerStateData*>(level->state.get()) : nullptr;
    return state != nullptr
               ? std::max(state->GetLivesAccordingToDifficultLevel(GOD::Instance()->GetDifficulty()), 0)
               : 0;
}

std::string DrivingPassenger_ValuationScreen::GetValuationString() {
    const std::string level = std::to_string(GetPointsForLevel());
    std::string text = Localization::Instance()->LocalizeFormat(
        "win_passenger_mp", {level, level, std::to_string(Stars()), std::to_string(HeartsLeft())});
    if (GetEarnedHearts() > 0) {
        text += "\n" + Localization::Instance()->Localize("win_get_new_hearts");
    }
    return text;
}
