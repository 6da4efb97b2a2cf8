#pragma once

#include "menus/Menu_ChooseLengthScene.h"

// The length of the ranking to show, for the game whose tables go by length; then the table.
class Highscore_ChooseLengthScene : public Menu_ChooseLengthScene {
public:
    static Highscore_ChooseLengthScene* create();
    static engine::Scene* createScene();

    void LengthButtonPressed(engine::Ref* sender) override;
};
