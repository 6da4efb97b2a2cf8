#pragma once

#include "menus/Menu_ChooseDifficultyScene.h"

// The difficulty of the ranking to show; then its task, its length or the table itself.
class Highscore_ChooseDifficultyScene : public Menu_ChooseDifficultyScene {
public:
    static Highscore_ChooseDifficultyScene* create();
    static engine::Scene* createScene();

    void DificultyButtonPressed(engine::Ref* sender) override;
};
