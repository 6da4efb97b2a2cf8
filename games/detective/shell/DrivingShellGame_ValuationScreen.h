#pragma once

#include "driving/results/ValuationScreen.h"

// The valuation of a found package: points for every second left and ten for each level number.
class DrivingShellGame_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingShellGame_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    std::string GetValuationString() override;
};
