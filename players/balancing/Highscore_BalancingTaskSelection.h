#pragma once

#include "players/balancing/BalancingTaskPage.h"

// The task whose ranking to show, for the balancing game; then the table.
class Highscore_BalancingTaskSelection : public BalancingTaskPage {
public:
    static Highscore_BalancingTaskSelection* create();
    static engine::Scene* createScene();

    bool init() override;

protected:
    void TaskChosen(const BalancingTaskData& task) override;
};
