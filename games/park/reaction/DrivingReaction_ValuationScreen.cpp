/*
 * Works out what a won round pays, from the task points the scene stored in the runtime data, the
 * level's points and the attempts left.
 */
#include "games/park/reaction/DrivingReaction_ValuationScreen.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "games/park/reaction/DrivingReactionRuntimeData.h"
#include "games/park/reaction/DrivingReactionStateData.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

int DrivingReaction_ValuationScreen::GetTaskPoints() const {
    const auto* runtime = dynamic_cast<const DrivingReactionRuntimeData*>(GetRuntimeData());
    // Missing runtime data, or data of another game's type, counts as no task points.
    return runtime != nullptr ? runtime->taskPoints : 0;
}

int DrivingReaction_ValuationScreen::CalculatePoints() {
    return GetTaskPoints() + GetPointsForLevel();
}

int DrivingReaction_ValuationScreen::GetEarnedHearts() {
    const RuntimeData* runtime = GetRuntimeData();
    if (runtime == nullptr) {
        return 0;
    }
    // On medium, 4 lives at the start and 1 attempt left make 3 hearts. A negative difference, as
    // when the table gives 0 lives, becomes 0.
    const int lost =
        DrivingReactionStateData::GetLivesAccordingToDifficultLevel(GOD::Instance()->GetDifficulty()) -
        runtime->GetAttemptsLeft();
    return lost > 0 ? lost : 0;
}

std::string DrivingReaction_ValuationScreen::GetValuationString() {
    const RuntimeData* runtime = GetRuntimeData();
    const int total = runtime != nullptr ? runtime->points : GetRoundPoints();
    // Used twice below: as the points for the level and as the number printed after the text.
    const int level = GetPointsForLevel();
    return L("valuation_part1_you_get") + " " + PointsText(GetRoundPoints()) + "!" + "\n \n" +
           PointsText(GetTaskPoints()) + " " + L("valuation_points_for_tasks") + "\n" + PointsText(level) + " " +
           L("valuation_points_for_level") + " " + std::to_string(level) + "\n \n" +
           L("valuation_part3_your_total_score_is") + " " + PointsText(total);
}
