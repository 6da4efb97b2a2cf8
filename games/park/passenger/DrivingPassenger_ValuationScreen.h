#pragma once

#include "driving/results/ValuationScreen.h"

// The passenger game won outside the stories: points for the level, the stars and the hearts left,
// and new hearts for the next level, fewer the higher the level.
class DrivingPassenger_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingPassenger_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    std::string GetValuationString() override;
    int GetEarnedHearts() override;

private:
    int Stars() const;
    int HeartsLeft() const;
};
