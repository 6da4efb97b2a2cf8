#pragma once

#include "driving/results/ValuationScreen.h"

// The valuation of an escaped maze in a game: points for the level and for the hearts left; the
// state's hearts are earned for the next round.
class DrivingLabyrinth_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingLabyrinth_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    std::string GetValuationString() override;
    int GetEarnedHearts() override;
};
