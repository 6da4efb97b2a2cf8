/*
 * Adds up a round's points from the time left and the level, and writes the text that lists both
 * parts before the total. The two methods use the same getters, so the parts shown are the parts
 * counted.
 */
#include "games/detective/shell/DrivingShellGame_ValuationScreen.h"

#include "app/state/RuntimeData.h"
#include "content/Localization.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

int DrivingShellGame_ValuationScreen::CalculatePoints() {
    return GetPointsTimeForEachSecond() + GetPointsForLevelx10();
}

std::string DrivingShellGame_ValuationScreen::GetValuationString() {
    const RuntimeData* runtime = GetRuntimeData();
    // Without a runtime record there is no running score, so the round's points stand as the
    // total.
    const int total = runtime != nullptr ? runtime->points : GetRoundPoints();
    const char* const kBreak = "\n \n";
    return L("valuation_part1_you_get") + PointsText(GetRoundPoints()) + "!" + kBreak +
           PointsText(GetPointsForLevelx10()) + " " + L("valuation_points_for_level") + " " +
           std::to_string(GetPointsForLevel()) + kBreak + PointsText(GetPointsTimeForEachSecond()) + " " +
           L("valuation_points_for_time_left") + kBreak + L("valuation_part3_your_total_score_is") + " " +
           PointsText(total);
}
