#pragma once

#include "driving/results/ValuationScreen.h"

// The memory game won outside the stories: the points went to the players during the game, so the
// round adds none; the screen says that every pair was found.
class DrivingMemory_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<DrivingMemory_ValuationScreen>(level, precisionResult, timeResult);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override { return 0; }
    std::string GetValuationString() override;
};
