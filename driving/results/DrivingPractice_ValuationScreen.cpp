#include "driving/results/DrivingPractice_ValuationScreen.h"

#include "app/state/RuntimeData.h"
#include "content/Localization.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// "point" for one, "points" otherwise.
std::string Unit(int count) {
    return L(count == 1 ? "point" : "points");
}

std::string Amount(int count) {
    return std::to_string(count) + " " + Unit(count);
}

} // namespace

int DrivingPractice_ValuationScreen::CalculatePoints() {
    return GetPointsForLevel() + GetPointsPrecision() + GetPointsTime();
}

std::string DrivingPractice_ValuationScreen::GetValuationString() {
    const RuntimeData* runtime = GetRuntimeData();
    const int score = runtime != nullptr ? runtime->points : GetRoundPoints();
    return L("valuation_part1_you_get") + Amount(GetRoundPoints()) + "!" + "\n \n" +
           Amount(GetPointsPrecision()) + " " + L("valuation_points_for_precision") + "\n" +
           Amount(GetPointsTime()) + " " + L("valuation_points_for_time") + "\n" +
           Amount(GetPointsForLevel()) + " " + L("valuation_points_for_level") + " " +
           std::to_string(GetPointsForLevel()) + "\n \n" + L("valuation_part3_your_total_score_is") + " " +
           Amount(score);
}
