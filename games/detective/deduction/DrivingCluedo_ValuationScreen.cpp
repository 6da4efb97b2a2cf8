/*
 * Works out the result of a won deduction game from the level's points and the hearts left. Hearts
 * left never lower the total, because a negative value counts as 0.
 */
#include "games/detective/deduction/DrivingCluedo_ValuationScreen.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "games/detective/TextPattern.h"
#include "games/detective/deduction/DrivingCluedoStateData.h"

#include <algorithm>

int DrivingCluedo_ValuationScreen::CalculatePoints() {
    return GetPointsForLevel() + std::max(GetPointsForHeartsLeft(), 0);
}

int DrivingCluedo_ValuationScreen::GetEarnedHearts() {
    const int hearts =
        DrivingCluedoStateData::GetLivesAccordingToDifficultLevel(GOD::Instance()->GetDifficulty());
    // On easy, 4 level points earn 9 - 4 = 5 hearts, while 9 or more earn none and
    // GetValuationString then leaves out the line about new hearts.
    return std::max(hearts - GetPointsForLevel(), 0);
}

std::string DrivingCluedo_ValuationScreen::GetValuationString() {
    Localization* texts = Localization::Instance();
    const std::string level = std::to_string(GetPointsForLevel());
    std::string text = FillTextPattern(texts->Localize("win_cluedo_mp"),
                                       {level, level, std::to_string(std::max(GetPointsForHeartsLeft(), 0))});
    if (GetEarnedHearts() > 0) {
        text += "\n" + texts->Localize("win_get_new_hearts");
    }
    return text;
}
