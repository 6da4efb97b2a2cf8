#pragma once

#include "driving/results/ValuationScreen.h"

// The valuation of a won reaction round: the tasks' points and the level's, and the lost hearts back.
class DrivingReaction_ValuationScreen : public ValuationScreen {
public:
    static engine::Scene* createScene(LevelData* level) {
        return createScreen<DrivingReaction_ValuationScreen>(level, 0.0f, 0.0f);
    }
    using ValuationScreen::ValuationScreen;

    int CalculatePoints() override;
    int GetEarnedHearts() override;
    std::string GetValuationString() override;

private:
    int GetTaskPoints() const;
};
