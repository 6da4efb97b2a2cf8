#pragma once

#include "menus/frame/Menu_BaseScene.h"

// The number of card pairs of the memory game; then its first level.
class Menu_ChooseLengthScene : public Menu_BaseScene {
public:
    static constexpr int kTitleZ = 99999;
    static constexpr int kButtonMenuZ = 100000;

    static Menu_ChooseLengthScene* create();
    static engine::Scene* createScene();

    bool init() override;

    // The sender's tag is the length.
    virtual void LengthButtonPressed(engine::Ref* sender);
};
