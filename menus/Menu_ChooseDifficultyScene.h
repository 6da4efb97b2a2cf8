#pragma once

#include "menus/frame/Menu_BaseScene.h"

// Easy, medium or hard for the chosen game; then its task list, its length or its first level.
class Menu_ChooseDifficultyScene : public Menu_BaseScene {
public:
    static constexpr int kButtonMenuZ = 100000;

    static Menu_ChooseDifficultyScene* create();
    static engine::Scene* createScene();

    bool init() override;

    // The sender's tag is the difficulty.
    virtual void DificultyButtonPressed(engine::Ref* sender);
};
