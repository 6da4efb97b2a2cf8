/*
 * Scores a plain drive as the sum of level, precision and time, and puts the result into words.
 * Level 4 with 8 points for precision and 6 for time makes 18.
 */
#include "driving/results/DrivingPractice_ValuationScreen.h"

#include "app/state/RuntimeData.h"
#include "content/Localization.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

int DrivingPractice_ValuationScreen::CalculatePoints() {
    return GetPointsForLevel() + GetPointsPrecision() + GetPointsTime();
}

std::string DrivingPractice_ValuationScreen::GetValuationString() {
    const RuntimeData* runtime = GetRuntimeData();
    // SetResults has already added this round to the player's points, so the total is shown as it
    // stands; without results the round's points serve as the total.
    const int score = runtime != nullptr ? runtime->points : GetRoundPoints();
    return L("valuation_part1_you_get") + PointsText(GetRoundPoints()) + "!" + "\n \n" +
           PointsText(GetPointsPrecision()) + " " + L("valuation_points_for_precision") + "\n" +
           PointsText(GetPointsTime()) + " " + L("valuation_points_for_time") + "\n" +
           PointsText(GetPointsForLevel()) + " " + L("valuation_points_for_level") + " " +
           std::to_string(GetPointsForLevel()) + "\n \n" + L("valuation_part3_your_total_score_is") + " " +
           PointsText(score);
}
