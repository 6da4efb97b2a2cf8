#pragma once

#include "driving/results/ValuationScreen.h"

// The valuation of a solved deduction round: points for the level and the hearts left, and new
// hearts while the level number is below the difficulty's hearts.
class DrivingCluedo_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingCluedo_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    std::string GetValuationString() override;
    int GetEarnedHearts() override;
};
