#pragma once

#include "driving/results/ValuationScreen.h"

// The valuation of a plain drive in a game: points for the level, the precision and the time.
class DrivingPractice_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingPractice_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    std::string GetValuationString() override;
};
