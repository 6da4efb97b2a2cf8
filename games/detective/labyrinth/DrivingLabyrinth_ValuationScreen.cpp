/*
 * Works out and words the result of a won chase. The points come from the hearts left and the
 * level alone; the precision and time results are not used here. The hearts for the next round are
 * read from the level's state.
 */
#include "games/detective/labyrinth/DrivingLabyrinth_ValuationScreen.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

int DrivingLabyrinth_ValuationScreen::CalculatePoints() {
    return GetPointsForHeartsLeft() + GetPointsForLevel();
}

std::string DrivingLabyrinth_ValuationScreen::GetValuationString() {
    const RuntimeData* runtime = GetRuntimeData();
    // The total comes from the player's record; without a record the round's points stand in for
    // it.
    const int total = runtime != nullptr ? runtime->points : GetRoundPoints();
    return L("valuation_part1_you_get") + PointsText(GetRoundPoints()) + "!" + "\n \n" +
           PointsText(GetPointsForLevel()) + " " + L("valuation_points_for_level") + " " +
           std::to_string(GetPointsForLevel()) + "\n \n" + PointsText(GetPointsForHeartsLeft()) + " " +
           L("valuation_points_for_hearts_left") + "\n \n" + L("valuation_part3_your_total_score_is") + " " +
           PointsText(total);
}

int DrivingLabyrinth_ValuationScreen::GetEarnedHearts() {
    if (GOD::Instance()->IsStory()) {
        return 0;
    }
    const RuntimeData* runtime = GetRuntimeData();
    // The level in the player's record goes before the screen's own. If neither exists, or its
    // state is of another game, no hearts are earned.
    const LevelData* level = runtime != nullptr && runtime->level != nullptr ? runtime->level : GetLevel();
    const auto* state =
        level != nullptr ? dynamic_cast<const DrivingLabyrinthStateData*>(level->state.get()) : nullptr;
    return state != nullptr ? state->newAttempts : 0;
}
